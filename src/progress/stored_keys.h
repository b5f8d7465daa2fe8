#pragma once
// The kind of value the game reads under each key it stores, composed keys included, so that a
// save brought in from outside holds each key as the game reads it.

#include <optional>
#include <string_view>

#include "platform/store/store_value.h"

namespace dojo {

/// What the game reads under `key` ("COIN3" an integer, "VORR3" a float, "HEADList" text...);
/// nullopt for a key the game does not use.
std::optional<platform::StoreKind> stored_key_kind(std::string_view key);

}  // namespace dojo
