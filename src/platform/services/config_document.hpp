#pragma once
// Reading a remote-configuration document: a JSON object whose every member is a text. The
// remote config runs it on its fetch thread over whatever the server answered, so it must hold
// for any bytes at all (the fuzz target config_document_fuzz feeds it those).
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/name_index.hpp"

namespace platform::services {

using ConfigValues = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

struct ConfigDocument {
    ConfigValues values;
    std::string error;  // why the document was refused; empty when it was read
    bool ok() const { return error.empty(); }
};

// The values of the document, or its first fault (and no values).
ConfigDocument parse_config_document(std::string_view body);

}  // namespace platform::services
