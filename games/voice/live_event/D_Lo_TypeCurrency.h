#pragma once
// One event currency, and the display component that names one.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

struct D_Lo_TypeCurrency {
    std::string id;           // part of the stored amount's key
    std::string displayName;  // in the shop's not-enough notice
    std::string icon;         // sprite name
};
using CurrencyRef = std::shared_ptr<const D_Lo_TypeCurrency>;

class CurrencyHolder : public engine::Behaviour {
public:
    CurrencyRef typeCurrency;
    const CurrencyRef& TypeCurrency() const { return typeCurrency; }
};
