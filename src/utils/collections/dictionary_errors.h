/*
 * Builds the exceptions for an absent and for a duplicate key but leaves the throw to the caller,
 * as GroupByExtension and DictionaryMap do.
 */
#pragma once

#include <string>

#include "platform/engine/system/exceptions.h"
#include "platform/engine/system/to_text.h"

// The errors of a hash dictionary, naming the key when it has a text.
namespace Orvane::Utils::DictionaryErrors {

template <typename K>
Engine::KeyNotFoundException KeyNotFound(const K& key) {
  // Decided at compile time, so a key type without a text never has to compile the ToText call.
  if constexpr (Engine::Printable<K>) {
    return Engine::KeyNotFoundException("The given key '" + Engine::ToText(key) +
                                        "' was not present in the dictionary.");
  } else {
    return Engine::KeyNotFoundException("The given key was not present in the dictionary.");
  }
}

template <typename K>
Engine::ArgumentException DuplicateKey(const K& key) {
  const std::string message = "An item with the same key has already been added.";
  if constexpr (Engine::Printable<K>) {
    // Key 7 ends the message with "added. Key: 7".
    return Engine::ArgumentException(message + " Key: " + Engine::ToText(key), "key");
  } else {
    return Engine::ArgumentException(message, "key");
  }
}

}  // namespace Orvane::Utils::DictionaryErrors
