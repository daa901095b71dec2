#include <vector>

#include "keyboards/key_map_file/key_map_file.h"
#include "service/key_dispatch/tests/key_dispatch_fixture.h"

namespace dravost {
namespace {

TEST_F(KeyDispatchTest, EveryKeyOfAnRmx128MapLoads) {
  std::vector<std::string> entries(128);
  for (std::size_t k = 1; k <= entries.size(); ++k) {
    entries[k - 1] = "Key " + std::to_string(k);
  }
  ASSERT_TRUE(keyboards::WriteKeyMapFile(dir_ / "Keyb1.kcf", entries));
  dispatch_.LoadKeyMap((dir_ / "Keyb1.kcf").string(), kRmx128);
  EXPECT_TRUE(ports_.ModelEnabled(kRmx128));
  const KeyMap& map = dispatch_.MapOf(kRmx128);
  EXPECT_EQ(map[0], "");
  EXPECT_EQ(map[1], "Key 1");
  EXPECT_EQ(map[127], "Key 127");
  EXPECT_EQ(map[128], "Key 128");
  EXPECT_EQ(map[129], "");
}

TEST_F(KeyDispatchTest, MissingAndShortFilesKeepEarlierEntries) {
  KeyMap& map = dispatch_.MapOf(kRmx30);
  map[1] = "old 1";
  map[2] = "old 2";
  map[3] = "old 3";
  dispatch_.LoadKeyMap((dir_ / "nowhere.kcf").string(), kRmx30);
  EXPECT_TRUE(ports_.ModelEnabled(kRmx30));
  EXPECT_EQ(map[1], "old 1");

  ASSERT_TRUE(
      keyboards::WriteKeyMapFile(dir_ / "short.kcf", std::vector<std::string>{"new 1", ""}));
  dispatch_.LoadKeyMap((dir_ / "short.kcf").string(), kRmx30);
  EXPECT_EQ(map[1], "new 1");
  EXPECT_EQ(map[2], "");
  EXPECT_EQ(map[3], "old 3");
  EXPECT_FALSE(ports_.ModelEnabled(kRmx98));

  dispatch_.LoadKeyMap((dir_ / "short.kcf").string(), 5);
  EXPECT_EQ(dispatch_.MapOf(5)[1], "");
}

}  // namespace
}  // namespace dravost
