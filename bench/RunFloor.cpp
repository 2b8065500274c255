// The floor of `pipecalc run --json`: the run file read whole, parsed with
// RapidJSON, and the same output bytes written, and nothing else.
//
//   bench_run_floor RUN.json OUTPUT > OUTPUT

#include <cstdio>
#include <fstream>
#include <rapidjson/document.h>
#include <string>

namespace {

std::string ReadWhole(const char *path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fputs("usage: bench_run_floor RUN.json OUTPUT\n", stderr);
    return 2;
  }
  const std::string text = ReadWhole(argv[1]);
  rapidjson::Document document;
  document.Parse(text.data(), text.size());
  if (document.HasParseError())
    return 1;
  const std::string output = ReadWhole(argv[2]);
  return std::fwrite(output.data(), 1, output.size(), stdout) == output.size() ? 0 : 1;
}
