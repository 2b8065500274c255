#pragma once

// Runs the built pipecalc as a user would, through the shell.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct TOutput {
  int Status;
  std::string Out, Err;
};

inline std::string ReadFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a shell command in which $PIPECALC names the built pipecalc, with an
// optional standard input; standard output and error are captured where the
// command does not redirect them itself.
inline TOutput Shell(const std::string &command, const std::string &input = "") {
  // Tests run in parallel processes: the files carry the process id.
  const auto base =
      std::filesystem::temp_directory_path() / ("pipecalc_test_" + std::to_string(getpid()));
  const auto in = base.string() + ".in", out = base.string() + ".out", err = base.string() + ".err";
  std::ofstream(in, std::ios::binary) << input;
  const std::string script = "PIPECALC='" + std::string(PIPECALC_PATH) + "'\n{ " + command +
                             "\n} <" + in + " >" + out + " 2>" + err;
  const int status = std::system(script.c_str());
  TOutput output{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  for (const std::string &file : {in, out, err})
    std::filesystem::remove(file);
  return output;
}

// Runs pipecalc with shell-quoted arguments and an optional standard input.
inline TOutput Pipecalc(const std::string &arguments, const std::string &input = "") {
  return Shell("\"$PIPECALC\" " + arguments, input);
}
