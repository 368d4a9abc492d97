#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/system/exceptions.h"

namespace Engine::Json {

// JSON text that does not read. The reason never quotes the text: a settings file may hold
// tokens and identifiers that must not reach a log.
class DocumentException : public Exception {
 public:
  DocumentException(std::string field, std::string reason);

  // Where the reader was: a member path such as "remoteConfig.values[2].key", empty at the top.
  const std::string& Field() const { return field_; }
  // What went wrong, as the rest of a sentence whose subject is the field (or the document):
  // "is not valid JSON: ...", "is a number out of range", "is given twice".
  const std::string& Reason() const { return reason_; }

 private:
  std::string field_;
  std::string reason_;
};

// A whole JSON document. Text that is not JSON, a number beyond the range of a double and a key
// repeated within one object throw DocumentException.
nlohmann::json ParseDocument(std::string_view text);

}  // namespace Engine::Json
