#pragma once

#include <string>
#include <string_view>

// Writes bytes to a file named in UTF-8, whole or not at all: the target is
// refused when it exists and is not a regular file (after following symbolic
// links), when it is read-only and when it is a link to no file; the bytes go through a temporary
// file beside it that replaces it only when every byte is written, so that a failure leaves the old
// file as it was. Returns an error text with the system's reason, empty on success.
std::string SaveFileWhole(const std::string &path, std::string_view bytes);
