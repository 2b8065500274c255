// What reading a hostile run file costs in memory: never more than a small
// multiple of the file. Its own program, since it counts every allocation.

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

#include "RunFile.h"

namespace {

std::size_t Held = 0, Peak = 0;

} // namespace

void *operator new(std::size_t size) {
  void *block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr)
    throw std::bad_alloc();
  Held += malloc_usable_size(block);
  Peak = std::max(Peak, Held);
  return block;
}

void operator delete(void *block) noexcept {
  if (block == nullptr)
    return;
  Held -= malloc_usable_size(block);
  std::free(block);
}

void operator delete(void *block, std::size_t) noexcept { operator delete(block); }

namespace {

// The most memory that reading the bytes holds at once, beyond what was held
// before.
std::size_t PeakOfReading(const std::string &bytes) {
  const std::size_t before = Held;
  Peak = Held;
  TRun run;
  TRunProblem problem;
  ReadRun(bytes, run, problem);
  return Peak - before;
}

TEST(RunFileMemory, StaysWithinASmallMultipleOfTheFile) {
  constexpr std::size_t kSize = std::size_t(16) * 1024 * 1024 - 100;
  struct TCase {
    const char *Name;
    std::string Bytes;
  };
  const TCase cases[] = {
      {"blank lines", "size,q,length\n" + std::string(kSize, '\n')},
      {"a row of commas", "size,q,length\n" + std::string(kSize, ',')},
      {"a header of commas", std::string(kSize, ',') + "size\n"},
      {"a row of values", "size,q,length\n" +
                              [] {
                                std::string row;
                                while (row.size() < kSize)
                                  row += "1,";
                                return row;
                              }()},
      {"nested arrays", std::string(kSize, '[')},
      {"one long array", "[" +
                             [] {
                               std::string numbers;
                               while (numbers.size() < kSize)
                                 numbers += "1,";
                               return numbers;
                             }() +
                             "1]"},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_LT(PeakOfReading(c.Bytes), 4 * c.Bytes.size());
  }
}

} // namespace
