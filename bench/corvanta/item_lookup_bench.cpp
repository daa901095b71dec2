// GetPLU measured by hand: build/bin/bench_item_lookup [--items N]
//
// A table of N items (default 1,000,000) with its compound index, written by the test writer;
// GetPLU through libcorvanta.so on random item codes, the table opened and closed for each call as
// the library does. Beside it, in the same run:
// - the floor: one look-up's bare system calls: open the table and the index, read one page a
//   level of the index tree and one record, close both;
// - a full scan: every record read in large blocks and its code compared, for one look-up;
// - two barcodes that find nothing: "1", with which every item code begins, and the first 12
//   characters of a random item code (the codes have 13);
// - the same look-ups on a table of 10,000 items, for the growth.
// Targets: a hit under 1 ms and within 3 times the floor; each miss within 3 times the hit.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "corvanta/corvanta.h"
#include "testing/scratch_folder.h"
#include "testing/xbase_files.h"

namespace {

using Clock = std::chrono::steady_clock;
using Micros = std::chrono::duration<double, std::micro>;

constexpr int kLookups = 20000;
constexpr uint32_t kCodeLength = 15;
constexpr uint32_t kRecordLength = 1 + 15 + 40 + 10 + 6 + 10 + 2;

std::string Code(uint32_t i) {
  return std::to_string(1000000000000ULL + uint64_t{i} * 7919 % 9999999999ULL);
}

// What a look-up asks for: the barcode for a random item, and whether GetPLU finds it.
struct Ask {
  const char* name;
  std::string (*barcode)(uint32_t item);
  bool found;
};

const Ask kHit = {"hit", &Code, true};
const Ask kShort = {"\"1\"", [](uint32_t) { return std::string("1"); }, false};
const Ask kTwelve = {"12 characters", [](uint32_t i) { return Code(i).substr(0, 12); }, false};

struct Table {
  std::string folder;
  uint32_t items;
  quorvant::testing::CdxShape shape;
  uint32_t header_length;
};

Table Write(const std::string& folder, uint32_t items) {
  using quorvant::testing::DbfColumn;
  std::vector<DbfColumn> columns = {{"PLUCODE", 'C', 15}, {"DESCR", 'C', 40},  {"PRICE", 'N', 10},
                                    {"DISC", 'N', 6},     {"MARKUP", 'N', 10}, {"VAT", 'N', 2}};
  quorvant::testing::WriteDbf(
      folder + "PLUS.dbf", columns, items, [](uint32_t i, std::vector<std::string>& values) {
        values = {Code(i), "ITEM " + std::to_string(i), "1.25", "0", "0", "13"};
      });
  std::vector<quorvant::testing::CdxKey> keys;
  keys.reserve(items);
  for (uint32_t i = 0; i < items; ++i) {
    keys.push_back({Code(i), i + 1});
  }
  auto shape = quorvant::testing::WriteCdx(folder + "PLUS.cdx", "TAGCODE", "PLUCODE", kCodeLength,
                                           std::move(keys));
  return {folder, items, shape, 32 + 32 * static_cast<uint32_t>(columns.size()) + 1};
}

std::vector<uint32_t> Picks(uint32_t items) {
  std::mt19937 random(7);
  std::vector<uint32_t> picks(kLookups);
  for (uint32_t& pick : picks) {
    pick = random() % items;
  }
  return picks;
}

// Microseconds a look-up through GetPLU, as a median of all.
double LookUps(const Table& table, const Ask& ask) {
  // Only window set 0's folder is set; no thread is started.
  createThrTH(table.folder.c_str(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  std::vector<double> times;
  for (uint32_t pick : Picks(table.items)) {
    std::string barcode = ask.barcode(pick);
    char code[16];
    char description[40];
    int16_t vat;
    double price;
    double discount;
    Clock::time_point start = Clock::now();
    int16_t found = GetPLU(barcode.c_str(), code, description, &vat, &price, &discount, 0);
    times.push_back(Micros(Clock::now() - start).count());
    if ((found == 1) != ask.found || (ask.found && barcode != code)) {
      std::fprintf(stderr, "bench_item_lookup: %s %s\n", barcode.c_str(),
                   ask.found ? "not found" : "found");
      std::exit(1);
    }
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

// Microseconds of the bare system calls of one look-up, as a median.
double Floor(const Table& table) {
  std::vector<double> times;
  char page[512];
  char record[kRecordLength];
  std::string dbf = table.folder + "PLUS.dbf";
  std::string cdx = table.folder + "PLUS.cdx";
  for (uint32_t pick : Picks(table.items)) {
    Clock::time_point start = Clock::now();
    int data = open(dbf.c_str(), O_RDONLY | O_CLOEXEC);
    int index = open(cdx.c_str(), O_RDONLY | O_CLOEXEC);
    for (uint32_t level = 0; level < table.shape.levels; ++level) {
      if (pread(index, page, sizeof page, 2560 + 512 * level) != sizeof page) {
        std::exit(1);
      }
    }
    if (pread(data, record, sizeof record, table.header_length + off_t{pick} * kRecordLength) !=
        sizeof record) {
      std::exit(1);
    }
    close(index);
    close(data);
    times.push_back(Micros(Clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

// Microseconds of one look-up by reading every record, in blocks, until the code is found: the
// mean over a few codes spread over the table.
double FullScan(const Table& table) {
  std::string dbf = table.folder + "PLUS.dbf";
  std::vector<char> block(size_t{4096} * kRecordLength);
  double total = 0;
  const int scans = 5;
  for (int s = 0; s < scans; ++s) {
    std::string wanted = Code(table.items / scans * s + table.items / (2 * scans));
    wanted.resize(kCodeLength, ' ');
    Clock::time_point start = Clock::now();
    int data = open(dbf.c_str(), O_RDONLY | O_CLOEXEC);
    off_t offset = table.header_length;
    bool found = false;
    while (!found) {
      ssize_t got = pread(data, block.data(), block.size(), offset);
      if (got <= 0) {
        break;
      }
      for (size_t at = 0; at + kRecordLength <= static_cast<size_t>(got); at += kRecordLength) {
        if (std::memcmp(block.data() + at + 1, wanted.data(), kCodeLength) == 0) {
          found = true;
          break;
        }
      }
      offset += got;
    }
    close(data);
    total += Micros(Clock::now() - start).count();
  }
  return total / scans;
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t items = 1'000'000;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--items") {
      items = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    }
  }
  quorvant::testing::ScratchFolder big_folder;
  quorvant::testing::ScratchFolder small_folder;
  Table big = Write(big_folder.Path().string() + "/", items);
  Table small = Write(small_folder.Path().string() + "/", 10'000);
  // Warm the page cache as a shop's machine has it after the first sales.
  Floor(big);
  double look_up = LookUps(big, kHit);
  double floor = Floor(big);
  double scan = FullScan(big);
  double small_look_up = LookUps(small, kHit);
  std::printf("GetPLU, %u items (%u index levels): %.1f us median; floor %.1f us (%.2fx)\n", items,
              big.shape.levels, look_up, floor, look_up / floor);
  std::printf("full scan of the table for one item: %.0f us (GetPLU %.0fx faster)\n", scan,
              scan / look_up);
  std::printf("GetPLU, 10000 items (%u levels): %.1f us median; growth to %u items %.2fx\n",
              small.shape.levels, small_look_up, items, look_up / small_look_up);
  bool misses_met = true;
  for (const Ask& miss : {kShort, kTwelve}) {
    double big_miss = LookUps(big, miss);
    double small_miss = LookUps(small, miss);
    misses_met = misses_met && big_miss <= 3 * look_up;
    std::printf(
        "GetPLU of %s, not found: %.1f us median (%.2fx the hit); 10000 items %.1f us, "
        "growth %.2fx\n",
        miss.name, big_miss, big_miss / look_up, small_miss, big_miss / small_miss);
  }
  std::printf("targets: under 1000 us: %s; within 3x the floor: %s; misses within 3x the hit: %s\n",
              look_up < 1000 ? "met" : "MISSED", look_up <= 3 * floor ? "met" : "MISSED",
              misses_met ? "met" : "MISSED");
  return 0;
}
