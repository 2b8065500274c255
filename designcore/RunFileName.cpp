#include "RunFileName.h"

#include <string_view>

#include "DesignPlatform.h"

namespace {

// Windows refuses these and the control characters in a name; a "/" would
// make a folder anywhere.
bool IsAllowedInName(unsigned char c) {
  return c >= 0x20 &&
         std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) == std::string_view::npos;
}

// Windows drops dots and blanks at a name's end; blanks at either end are
// hard to see.
std::string Trimmed(const std::string &name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  const std::size_t last = name.find_last_not_of(". ");
  return last == std::string::npos || last < first ? std::string()
                                                   : name.substr(first, last - first + 1);
}

} // namespace

std::string SuggestedFileStem(const std::string &runFilePath, const std::string &runName) {
  if (!runFilePath.empty())
    return Utf8Of(PathOf(runFilePath).stem());
  std::string name = runName;
  for (char &c : name)
    if (!IsAllowedInName(static_cast<unsigned char>(c)))
      c = '_';
  name = Trimmed(name);
  return name.empty() ? "trasa" : name;
}
