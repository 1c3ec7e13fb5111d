#pragma once
// Plain records the block puzzle's scene keeps: a language on offer, and a tag in a text with what
// replaces it.
#include <string>

struct Langauge {
    std::string LanguageName;
    std::string LangaugeCode;
    std::string imgFlag;  // the flag's picture
    bool isAvailable = false;
};

struct SpecialTagReplacer {
    std::string specialTag;
    std::string replaceValue;
    SpecialTagReplacer(std::string tag, std::string value)
        : specialTag(std::move(tag)), replaceValue(std::move(value)) {}
};
