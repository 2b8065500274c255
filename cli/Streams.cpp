#include "Streams.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

std::string SystemReason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

char *TTextBuffer::Put(char *at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

void TTextBuffer::Grow(std::size_t bytes) {
  const std::size_t capacity = std::max({Capacity * 2, Used + bytes, std::size_t(4096)});
  std::unique_ptr<char[]> data(new char[capacity]);
  if (Used > 0)
    std::memcpy(data.get(), Data.get(), Used);
  Data = std::move(data);
  Capacity = capacity;
}

TOutput::TOutput(std::FILE *file) : File(file) {
  // Our own buffer is the only one: every write reaches the system at once
  // and its failure is seen where it happens.
  std::setvbuf(file, nullptr, _IONBF, 0);
}

void TOutput::Flush() {
  if (Text.Size() == 0)
    return;
  errno = 0;
  const std::string_view text = Text.View();
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), File);
  const bool failed = written != text.size() || std::fflush(File) != 0;
  // Nothing is written twice: after a failure the text is dropped.
  Text.Clear();
  if (failed)
    throw EStreamError("cannot write standard output: " + SystemReason(errno));
}

TLineReader::TLineReader(std::FILE *file, bool interactive)
    : File(file), Interactive(interactive), Buffer(new char[TOutput::kBlock]),
      Capacity(TOutput::kBlock) {}

// Moves what is held to the front and reads a block behind it; notes the
// end of the input.
void TLineReader::Fill() {
  std::memmove(Buffer.get(), Buffer.get() + Start, End - Start);
  End -= Start;
  Start = 0;
  // A line longer than a block needs room for the longest line and a block.
  if (Capacity - End < TOutput::kBlock / 2) {
    std::unique_ptr<char[]> larger(new char[kMaxLine + 1 + TOutput::kBlock]);
    std::memcpy(larger.get(), Buffer.get(), End);
    Buffer = std::move(larger);
    Capacity = kMaxLine + 1 + TOutput::kBlock;
  }
  const std::size_t wanted = Capacity - End;
  errno = 0;
  const std::size_t read = Interactive ? ReadLine(Buffer.get() + End, wanted)
                                       : std::fread(Buffer.get() + End, 1, wanted, File);
  End += read;
  if (read < wanted && (!Interactive || std::feof(File) || std::ferror(File))) {
    if (std::ferror(File))
      throw EStreamError("cannot read standard input: " + SystemReason(errno));
    AtEnd = true;
  }
}

// Up to one line, as a person types it: a block would wait for many.
std::size_t TLineReader::ReadLine(char *to, std::size_t wanted) {
  std::size_t read = 0;
  for (int c = 0; read < wanted && c != '\n';) {
    c = std::getc(File);
    if (c == EOF)
      break;
    to[read++] = static_cast<char>(c);
  }
  return read;
}

// The position of the next newline from offset on, or npos.
std::size_t TLineReader::FindNewline(std::size_t offset) const {
  const void *found = std::memchr(Buffer.get() + offset, '\n', End - offset);
  return found != nullptr ? static_cast<const char *>(found) - Buffer.get() : std::string::npos;
}

// Drops the rest of a line that is too long, up to and with its newline.
TLineReader::TResult TLineReader::SkipLongLine() {
  Start = End;
  while (!AtEnd) {
    Fill();
    const std::size_t newline = FindNewline(0);
    Start = newline != std::string::npos ? newline + 1 : End;
    if (newline != std::string::npos)
      break;
  }
  return TResult::TooLong;
}

TLineReader::TResult TLineReader::Next(std::string_view &line) {
  std::size_t searched = 0; // bytes after Start known to hold no newline
  for (;;) {
    const std::size_t newline = FindNewline(Start + searched);
    const std::size_t end = newline != std::string::npos ? newline : End;
    if (end - Start > kMaxLine) {
      if (newline == std::string::npos)
        return SkipLongLine();
      Start = newline + 1;
      return TResult::TooLong;
    }
    if (newline != std::string::npos || (AtEnd && End > Start)) {
      std::size_t length = end - Start;
      if (length > 0 && Buffer[Start + length - 1] == '\r')
        --length;
      line = std::string_view(Buffer.get() + Start, length);
      Start = newline != std::string::npos ? newline + 1 : End;
      return TResult::Line;
    }
    if (AtEnd)
      return TResult::End;
    searched = End - Start;
    Fill();
  }
}

TWholeRead ReadWhole(std::FILE *file, std::size_t limit, std::string &bytes, int &error) {
  bytes.clear();
  // One byte past the limit tells a file that is too large.
  for (;;) {
    const std::size_t wanted = std::min(TOutput::kBlock, limit + 1 - bytes.size());
    const std::size_t held = bytes.size();
    bytes.resize(held + wanted);
    errno = 0;
    const std::size_t read = std::fread(bytes.data() + held, 1, wanted, file);
    bytes.resize(held + read);
    if (std::ferror(file)) {
      error = errno;
      bytes.clear();
      return TWholeRead::Failed;
    }
    if (bytes.size() > limit) {
      bytes.clear();
      return TWholeRead::TooLarge;
    }
    if (read < wanted)
      return TWholeRead::Read;
  }
}
