#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// A failed read of standard input or write of standard output; what() says
// which, with the system's reason.
class EStreamError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A growing text that hands out raw room, so that a line is written with
// plain stores after one check of the room.
class TTextBuffer {
public:
  // Room for at least bytes more; write there, then Commit the new end.
  char *Reserve(std::size_t bytes) {
    if (Capacity - Used < bytes || Capacity == 0)
      Grow(bytes);
    return Data.get() + Used;
  }
  void Commit(const char *end) { Used = static_cast<std::size_t>(end - Data.get()); }
  void Append(std::string_view text) { Commit(Put(Reserve(text.size()), text)); }
  void Append(char c) {
    char *at = Reserve(1);
    *at = c;
    Commit(at + 1);
  }

  std::string_view View() const { return {Data.get(), Used}; }
  std::size_t Size() const { return Used; }
  void Clear() { Used = 0; }

private:
  static char *Put(char *at, std::string_view text);
  void Grow(std::size_t bytes);

  std::unique_ptr<char[]> Data;
  std::size_t Used = 0, Capacity = 0;
};

// Output gathered in one buffer and written in large blocks. Every write is
// checked: a failure throws EStreamError at once, so that nothing more is
// computed for a reader that is gone.
class TOutput {
public:
  explicit TOutput(std::FILE *file);
  // Append here; call Written() after each piece (a batch line, say).
  TTextBuffer Text;
  // Writes the text once a block has gathered.
  void Written() {
    if (Text.Size() >= kBlock)
      Flush();
  }
  // Writes all that has gathered.
  void Flush();

  static constexpr std::size_t kBlock = std::size_t(64) * 1024;

private:
  std::FILE *File;
};

// The lines of an input read in large blocks, or line by line where a person
// types them. A line ends at "\n"; a "\r" before it is dropped. Lines longer
// than kMaxLine are skipped, never held.
class TLineReader {
public:
  TLineReader(std::FILE *file, bool interactive);

  enum class TResult { Line, TooLong, End };
  // The next line, valid until the next call; throws EStreamError on a read
  // error.
  TResult Next(std::string_view &line);

  static constexpr std::size_t kMaxLine = std::size_t(64) * 1024;

private:
  void Fill();
  std::size_t ReadLine(char *to, std::size_t wanted);
  std::size_t FindNewline(std::size_t offset) const;
  TResult SkipLongLine();

  std::FILE *File;
  bool Interactive;
  std::unique_ptr<char[]> Buffer;
  std::size_t Capacity;
  std::size_t Start = 0, End = 0;
  bool AtEnd = false;
};

// Reads a whole input, at most limit bytes of it: Read with the bytes,
// TooLarge when there is more (what was read is dropped), or Failed with
// the system's error number.
enum class TWholeRead { Read, TooLarge, Failed };
TWholeRead ReadWhole(std::FILE *file, std::size_t limit, std::string &bytes, int &error);

// The system's text for an error number.
std::string SystemReason(int error);
