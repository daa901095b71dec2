// Item and customer look-ups in tables that Debian's python3-dbf writes, with compound indexes
// from the test writer (testing/xbase_files.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "corvanta/corvanta.h"
#include "corvanta/tests/ecrsim_process.h"
#include "testing/scratch_folder.h"
#include "testing/xbase_files.h"

namespace corvanta {
namespace {

using testing::RecordingHost;

constexpr const char* kItemFields =
    "PLUCODE C(15); DESCR C(40); VATCODE C(2); PRICE N(10,2); DISC N(6,2); MARKUP N(10,2); "
    "VAT N(2,0)";
constexpr const char* kCustomerFields =
    "CODE C(10); DESCR C(80); BONUS N(10,0); BONUSMAX N(10,0); DISC N(6,2); COMMENTS C(100)";
constexpr int32_t kLookupText = 110;
constexpr int32_t kLookupCode = 111;

struct Item {
  std::string code;
  std::string description = "ITEM";
  std::string price = "4.00";
  std::string markup = "0";
  bool deleted = false;
  // The item's key in the index; its code when empty.
  std::string key = {};
};

struct Found {
  int16_t result = -1;
  std::string code;
  std::string description;
  int16_t vat = -1;
  double price = -1;
  double discount = -1;
};

class ItemLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Window set 0 has the look-up windows; nothing runs.
    ProcStatus(0, 0);
    createThrTH(Folder().c_str(), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kLookupText, kLookupCode, 0, 0, 0);
    for (int i = 0; i < 16; ++i) {
      ReceiveBarcodePrc("", i);
      ReceiveBarcodeZyg("", i);
    }
    IncludeChkDigit(0);
    IncludeID(0);
  }

  std::string Folder() const { return folder_.Path().string() + "/"; }

  void WriteItems(const std::vector<Item>& items, const std::string& name = "PLUS") {
    std::vector<std::vector<std::string>> rows;
    std::vector<size_t> deleted;
    std::vector<quorvant::testing::CdxKey> keys;
    for (size_t i = 0; i < items.size(); ++i) {
      const Item& item = items[i];
      rows.push_back({item.code, item.description, "A", item.price, "1.5", item.markup, "13"});
      if (item.deleted) {
        deleted.push_back(i);
      }
      keys.push_back({item.key.empty() ? item.code : item.key, static_cast<uint32_t>(i + 1)});
    }
    quorvant::testing::WriteDbfWithPython(Folder() + name, "db3", kItemFields, rows, deleted);
    quorvant::testing::WriteCdx(Folder() + name + ".cdx", "TAGCODE", "PLUCODE", 15, keys);
  }

  Found Look(const char* barcode, int32_t slot = 0) {
    Found found;
    char code[16] = "untouched";
    char description[40] = "untouched";
    found.result =
        GetPLU(barcode, code, description, &found.vat, &found.price, &found.discount, slot);
    found.code = code;
    found.description = description;
    return found;
  }

  quorvant::testing::ScratchFolder folder_;
  RecordingHost host_;
};

TEST_F(ItemLookupTest, BarcodeKindsPickTheKeyAndThePrice) {
  WriteItems({{"12345", "SHORT"},
              {"1234599999999", "PRICED", "4.00"},
              {"123", "1/2 KG"},
              {"777", "MARKED UP", "4.00", "6.50"},
              {"0012345", "ZEROS", "3.00"}});
  struct Case {
    const char* price_prefix;
    const char* weight_prefix;
    int16_t check_digit;
    const char* barcode;
    int16_t result;
    const char* code;
    double price;
  };
  const std::vector<Case> cases = {
      // Kind 1: key 12345; "12345" fails the length test, the 13-character code passes.
      {"21", "", 0, "2112345012503", 1, "1234599999999", 1250},
      {"21", "", 1, "2112345012503", 1, "1234599999999", 12.5},
      {"", "21", 1, "2112345012503", 1, "1234599999999", 4.00 * 1.25},
      {"", "21", 0, "2112345012503", 1, "1234599999999", 4.00 * 1.25},
      // Plain: "123" beside "12345"; MARKUP above 0 wins over PRICE.
      {"", "", 0, "123", 1, "123", 4.00},
      {"", "", 0, "123  ", 1, "123", 4.00},
      // White space before the barcode is no part of it either, whatever its kind.
      {"", "", 0, " 123", 1, "123", 4.00},
      {"", "", 0, "\t123\r\n", 1, "123", 4.00},
      {"21", "", 0, " 2112345012503", 1, "1234599999999", 1250},
      {"", "", 0, "777", 1, "777", 6.50},
      // No prefix set: a barcode beginning with 00 is a plain one.
      {"", "", 0, "0012345", 1, "0012345", 3.00},
      // Not found: the code buffer holds the first candidate's code.
      {"", "", 0, "1234", 0, "12345", -1},
      {"", "", 0, "1", 0, "123", -1},
      {"", "", 0, "9", 0, "untouched", -1},
      {"", "", 0, "", 0, "untouched", -1},
      {"", "", 0, "12345678901234567890", 0, "untouched", -1},
      // Prefixes out of 10 to 99 are stored as none.
      {"9", "", 0, "0912345012503", 0, "untouched", -1},
      {"07", "", 0, "0712345012503", 0, "untouched", -1},
      {"100", "", 0, "1012345012503", 0, "untouched", -1},
  };
  for (const Case& c : cases) {
    ReceiveBarcodePrc(c.price_prefix, 3);
    ReceiveBarcodeZyg(c.weight_prefix, 15);
    IncludeChkDigit(c.check_digit);
    Found found = Look(c.barcode);
    EXPECT_EQ(found.result, c.result) << c.barcode;
    EXPECT_EQ(found.code, c.code) << c.barcode;
    EXPECT_DOUBLE_EQ(found.price, c.price) << c.barcode;
  }
  Found half = Look("123");
  EXPECT_EQ(half.description, "1-2 KG" + std::string(33, ' '));
  EXPECT_EQ(half.vat, 13);
  EXPECT_DOUBLE_EQ(half.discount, 1.5);
  EXPECT_EQ(host_.TextsOf(kLookupCode).back(), "123");
  EXPECT_EQ(host_.TextsOf(kLookupText).back(), half.description);
  // An entry index outside 0 to 15 sets nothing.
  ReceiveBarcodePrc("21", 16);
  ReceiveBarcodePrc("21", -1);
  EXPECT_EQ(Look("2112345012503").result, 0);
}

TEST_F(ItemLookupTest, DeletedItemsArePassedOverAndIdentifierKindsUseTheprefixedItem) {
  WriteItems({{"555", "GONE", "1.00", "0", true},
              {"555", "HERE", "2.00"},
              {"2112345", "SEVEN"},
              {"2112345XXXXXX", "PREFIXED"}});
  Found found = Look("555");
  EXPECT_EQ(found.result, 1);
  EXPECT_EQ(found.description.substr(0, 4), "HERE");
  IncludeID(1);
  ReceiveBarcodePrc("21", 0);
  found = Look("2112345012503");
  EXPECT_EQ(found.result, 1);
  EXPECT_EQ(found.code, "2112345XXXXXX");
  EXPECT_DOUBLE_EQ(found.price, 1250);
}

TEST_F(ItemLookupTest, AWholeBarcodeIsSoughtOnlyAmongTheKeysThatAreItPadded) {
  // Some indexes below are out of step with their tables on purpose: a key that is not the
  // barcode padded leads to an item whose code is, which only a search that went on would find.
  struct Case {
    const char* name;
    std::vector<Item> items;
    const char* barcode;
    int16_t result;
    const char* code;
  };
  const std::vector<Case> cases = {
      {.name = "EndsAtTheFirstKeyThatIsNot",
       .items = {{.code = "10", .key = "10"}, {.code = "1", .key = "11"}},
       .barcode = "1",
       .result = 0,
       .code = "10"},
      {.name = "EndsAtADeletedKeyThatIsNot",
       .items = {{.code = "10", .deleted = true, .key = "10"}, {.code = "1", .key = "11"}},
       .barcode = "1",
       .result = 0,
       .code = "untouched"},
      {.name = "GoesOnPastADeletedPaddedKey",
       .items = {{.code = "1", .deleted = true}, {.code = "1", .description = "LIVE"}},
       .barcode = "1",
       .result = 1,
       .code = "1"},
      {.name = "GoesOnPastAControlByte",
       .items = {{.code = "1\x01"}, {.code = "1"}},
       .barcode = "1",
       .result = 1,
       .code = "1"},
      {.name = "PaddedWithOtherWhiteSpace",
       .items = {{.code = "12"}, {.code = "1\v"}},
       .barcode = "1",
       .result = 1,
       .code = "1"},
  };
  for (const Case& c : cases) {
    WriteItems(c.items);
    Found found = Look(c.barcode);
    EXPECT_EQ(found.result, c.result) << c.name;
    EXPECT_EQ(found.code, c.code) << c.name;
  }
}

TEST_F(ItemLookupTest, TablesThatCannotBeOpenedGiveTheGreekBoxAndTouchNothing) {
  Found found = Look("123");
  EXPECT_EQ(found.result, 0);
  EXPECT_EQ(found.code, "untouched");
  EXPECT_DOUBLE_EQ(found.price, -1);
  RecordingHost::Box box{
      "\xC1\xE4\xF5\xED\xE1\xEC\xDF\xE1 \xC1\xED\xEF\xDF\xE3\xEC\xE1\xF4\xEF\xF2 "
      "\xC1\xF1\xF7\xE5\xDF\xEF\xF5 \xC5\xE9\xE4\xFE\xED.",
      "\xCB\xDC\xE8\xEF\xF2", 1253};
  EXPECT_EQ(host_.Boxes(), std::vector<RecordingHost::Box>{box});
  // A table without its index, and an index of garbage.
  WriteItems({{"123"}});
  std::filesystem::remove(folder_.Path() / "PLUS.cdx");
  EXPECT_EQ(Look("123").result, 0);
  std::FILE* garbage = std::fopen((Folder() + "PLUS.cdx").c_str(), "w");
  std::fputs("not an index", garbage);
  std::fclose(garbage);
  EXPECT_EQ(Look("123").result, 0);
  EXPECT_EQ(host_.Boxes().size(), 3u);
  EXPECT_EQ(GetPLU(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0), 0);
}

TEST_F(ItemLookupTest, UpperCaseNamesSeveralLevelsAndManyThreads) {
  std::vector<Item> items;
  for (int i = 0; i < 3000; ++i) {
    items.push_back({std::to_string(100000 + i * 3), "N" + std::to_string(i)});
  }
  WriteItems(items, "plus");
  std::filesystem::rename(folder_.Path() / "plus.dbf", folder_.Path() / "PLUS.DBF");
  std::filesystem::rename(folder_.Path() / "plus.cdx", folder_.Path() / "PLUS.CDX");
  std::vector<std::thread> threads;
  std::atomic<int> wrong = 0;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = t; i < 3000; i += 37) {
        char code[16] = "";
        char description[40] = "";
        int16_t vat = 0;
        double price = 0;
        double discount = 0;
        std::string barcode = std::to_string(100000 + i * 3);
        std::string name = "N" + std::to_string(i);
        if (GetPLU(barcode.c_str(), code, description, &vat, &price, &discount, 0) != 1 ||
            barcode != code || std::string(description).substr(0, name.size()) != name ||
            GetPLU((barcode + "1").c_str(), code, description, &vat, &price, &discount, 0) != 0) {
          ++wrong;
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(ItemLookupTest, ThreadModeOneReportsToTheNamedSlotOrNowhere) {
  WriteItems({{"123", "ONE"}});
  ProcStatus(0, 1);
  host_.Clear();
  EXPECT_EQ(Look("123", 9).result, 1);
  EXPECT_EQ(Look("123", -1).result, 1);
  EXPECT_TRUE(host_.Texts().empty());
  EXPECT_EQ(Look("123", 0).result, 1);
  EXPECT_EQ(host_.TextsOf(kLookupCode), std::vector<std::string>{"123"});
  ProcStatus(0, 0);
}

class CustomerLookupTest : public ItemLookupTest {
 protected:
  void WriteCustomers(const std::vector<std::string>& codes, std::vector<size_t> deleted = {}) {
    std::vector<std::vector<std::string>> rows;
    std::vector<quorvant::testing::CdxKey> keys;
    for (size_t i = 0; i < codes.size(); ++i) {
      rows.push_back({codes[i], "NAME " + codes[i], "250", "1000", "5.5", "NOTE"});
      keys.push_back({codes[i], static_cast<uint32_t>(i + 1)});
    }
    quorvant::testing::WriteDbfWithPython(Folder() + "CLIENTS", "db3", kCustomerFields, rows,
                                          deleted);
    quorvant::testing::WriteCdx(Folder() + "CLIENTS.cdx", "TAGCODE", "CODE", 10, keys);
  }
};

TEST_F(CustomerLookupTest, OnlyAnEqualKeyFindsACustomer) {
  struct Case {
    std::vector<std::string> codes;
    const char* code;
    int16_t result;
  };
  const std::vector<Case> cases = {
      {{"1", "123"}, "1", 1},         {{"123"}, "1", 0}, {{"123"}, "", 0}, {{"123"}, "123 ", 1},
      {{"12", "1\x01", "1"}, "1", 1}, {{"A B"}, "A", 0}};
  for (const Case& c : cases) {
    WriteCustomers(c.codes);
    char name[80] = "untouched";
    char comments[96] = "untouched";
    double discount = -1;
    int32_t bonus = -1;
    int32_t bonus_max = -1;
    host_.Clear();
    EXPECT_EQ(GetCLIENT(c.code, name, comments, &discount, &bonus, &bonus_max, 4), c.result)
        << c.code;
    EXPECT_EQ(host_.TextsOf(kLookupText), std::vector<std::string>{"4"}) << c.code;
    EXPECT_EQ(host_.TextsOf(kLookupCode), std::vector<std::string>{c.code}) << c.code;
    if (c.result == 1) {
      EXPECT_EQ(std::string(name).substr(0, 6), "NAME " + std::string(1, c.code[0]));
      EXPECT_EQ(std::string(name).size(), 79u);
      EXPECT_EQ(std::string(comments).size(), 95u);
      EXPECT_EQ(bonus, 250);
      EXPECT_EQ(bonus_max, 1000);
      EXPECT_DOUBLE_EQ(discount, 5.5);
    } else {
      EXPECT_EQ(std::string(name), "untouched");
      EXPECT_EQ(bonus, -1);
    }
  }
  WriteCustomers({"7", "7"}, {0});
  EXPECT_EQ(GetCLIENT("7", nullptr, nullptr, nullptr, nullptr, nullptr, 0), 1);
  EXPECT_EQ(ChangeClient("abc"), 4);
  EXPECT_EQ(ChangeClient(nullptr), 1);
}

}  // namespace
}  // namespace corvanta
