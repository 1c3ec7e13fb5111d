/*
 * Converts between UTF-8 bytes and code points. DecodeAt alone judges whether a sequence is well
 * formed, and the functions that read text rely on it directly or through Decode, so they agree on
 * what is malformed. Truncate and Sanitize decode and then encode again.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

namespace {
// Decodes one code point at `i`; returns its byte length, or 0 when malformed.
size_t DecodeAt(const std::string& s, size_t i, char32_t& out) {
    // Where char is signed, a byte above 0x7F would be negative and pass the ASCII test below
    // without this cast.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    size_t len;
    char32_t cp;
    if (c < 0x80) {
        out = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is malformed, and its missing bytes are not
    // read.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes (3 << 6) | 0x29
        // = 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and out-of-range values are malformed.
    static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, 0xC0 0x80 decodes to 0, below the two-byte minimum of 0x80, and is refused.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}
}  // namespace

std::vector<char32_t> Decode(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        size_t len = DecodeAt(text, i, cp);
        if (len == 0) {
            // Skips only one byte, so a valid character right after a broken lead byte is still
            // found.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Above 0x10FFFF no branch applies and the result is empty.
std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string Encode(const std::vector<char32_t>& codePoints) {
    std::string out;
    for (char32_t cp : codePoints) out += Encode(cp);
    return out;
}

size_t CountCodePoints(const std::string& text) {
    return Decode(text).size();
}

// Malformed bytes are dropped even when the text is short enough, as it is always encoded anew.
std::string Truncate(const std::string& text, size_t count) {
    auto cps = Decode(text);
    if (cps.size() > count) cps.resize(count);
    return Encode(cps);
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    // Step back over continuation bytes to the lead byte.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && text.size() - i < 4) --i;
    char32_t cp;
    // The sequence must end exactly at the end of the text. With "a" and a stray 0x80, the step
    // back reaches "a", whose length 1 is not 2, so only the stray byte goes.
    if (DecodeAt(text, i, cp) == text.size() - i)
        text.erase(i);
    else
        text.pop_back();  // a malformed tail goes one byte at a time
}

size_t SequenceLength(const std::string& text, size_t index) {
    char32_t cp;
    size_t len = DecodeAt(text, index, cp);
    // Never 0, so a loop that advances by this always moves on.
    return len == 0 ? 1 : len;
}

std::string Sanitize(const std::string& text) {
    return Encode(Decode(text));
}

}  // namespace engine::utf8
