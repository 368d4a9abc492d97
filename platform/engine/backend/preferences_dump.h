#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/preferences/preferences_store.h"

namespace Engine::Backend {

// The entries as one JSON object in key order, each value with its own JSON type: ints as
// integers, floats as numbers in their shortest form, strings as strings. A float that is not
// finite has no JSON form and becomes null. What is odd is marked with an object, which no sound
// value is: an unreadable key's value as {"unreadable": reason}, a string that is not UTF-8 as
// {"not UTF-8": the string}, and a key that is not UTF-8 as {"key not UTF-8": its value}, the key
// itself printed as the string is, with each invalid byte replaced by U+FFFD.
nlohmann::ordered_json PreferencesJson(const std::vector<PreferenceEntry>& entries,
                                       const std::vector<UnreadableEntry>& unreadable = {});

// The store of dataDir as JSON text on one line, read without writing; "{}" when the folder has no
// store yet, which is then left uncreated. Throws PreferencesException, naming the file, when the
// data folder is not a folder or the store cannot be read (a file that is not a database).
std::string DumpPreferences(const std::filesystem::path& dataDir);

}  // namespace Engine::Backend
