// The exports as callers see them: libcorvanta.so loaded at run time, each function bound by its
// name, every argument a 32-bit value of which only the stated low bits count.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "corvanta/corvanta_host.h"
#include "testing/pty_port.h"

namespace corvanta {
namespace {

using std::string_literals::operator""s;
using quorvant::testing::PtyPort;

const std::set<std::string> kExports = {"OpenPort",
                                        "ClosePort",
                                        "SetTimeout",
                                        "Sflush",
                                        "Sbuff",
                                        "SgetC",
                                        "GSgetC",
                                        "SputC",
                                        "GSputC",
                                        "DirectC",
                                        "WRiteLen",
                                        "SputS",
                                        "SputLS",
                                        "Conv2Byte",
                                        "SetDTR",
                                        "SetRTS",
                                        "SetXON",
                                        "SetXOFF",
                                        "GetCTS",
                                        "GetDSR",
                                        "GetDCD",
                                        "SendCtrlAltDel",
                                        "ZeltEcrProg",
                                        "ZeltEcrProgNew",
                                        "ZeltEcrProgNewTpz",
                                        "GetPacket",
                                        "StatusEcr",
                                        "GetRefreshHandler",
                                        "PutBmp",
                                        "SetActivitePort",
                                        "ProcStatus",
                                        "createThr",
                                        "createThrTH",
                                        "GetPLU",
                                        "GetCLIENT",
                                        "ReceiveBarcodePrc",
                                        "ReceiveBarcodeZyg",
                                        "IncludeChkDigit",
                                        "IncludeID",
                                        "ChangeClient",
                                        "SendDptSaleView",
                                        "SendPluSaleView",
                                        "DMView",
                                        "PaymentView",
                                        "TransCloseView",
                                        "CorvantaSetWindowTextSink",
                                        "CorvantaSetPostMessageSink",
                                        "CorvantaSetMessageBoxSink",
                                        "CorvantaStringLength",
                                        "CorvantaFreeString",
                                        "CorvantaPortHungUp"};

std::string LibraryPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib" /
         "libcorvanta.so";
}

class ExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept loaded, as CorvantaLibrary keeps it: the port table outlives every caller.
    library_ = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(library_, nullptr) << dlerror();
    open_port_ = Bind<decltype(OpenPort)>("OpenPort");
    close_port_ = Bind<decltype(ClosePort)>("ClosePort");
    set_timeout_ = Bind<decltype(SetTimeout)>("SetTimeout");
    sbuff_ = Bind<decltype(Sbuff)>("Sbuff");
    sgetc_ = Bind<decltype(SgetC)>("SgetC");
    sputc_ = Bind<decltype(SputC)>("SputC");
    sputs_ = Bind<decltype(SputS)>("SputS");
    sputls_ = Bind<decltype(SputLS)>("SputLS");
    write_len_ = Bind<decltype(WRiteLen)>("WRiteLen");
    conv2byte_ = Bind<decltype(Conv2Byte)>("Conv2Byte");
  }
  void TearDown() override {
    if (library_ != nullptr) {
      dlclose(library_);
    }
  }

  template <typename Function>
  Function* Bind(const char* name) {
    return reinterpret_cast<Function*>(dlsym(library_, name));
  }

  void* library_ = nullptr;
  decltype(OpenPort)* open_port_ = nullptr;
  decltype(ClosePort)* close_port_ = nullptr;
  decltype(SetTimeout)* set_timeout_ = nullptr;
  decltype(Sbuff)* sbuff_ = nullptr;
  decltype(SgetC)* sgetc_ = nullptr;
  decltype(SputC)* sputc_ = nullptr;
  decltype(SputS)* sputs_ = nullptr;
  decltype(SputLS)* sputls_ = nullptr;
  decltype(WRiteLen)* write_len_ = nullptr;
  decltype(Conv2Byte)* conv2byte_ = nullptr;
};

TEST_F(ExportsTest, ExportsExactlyTheSerialAndCashRegisterCallsAndTheHostHooks) {
  for (const std::string& name : kExports) {
    EXPECT_NE(dlsym(library_, name.c_str()), nullptr) << name;
  }
  FILE* nm = popen(("nm -D --defined-only --format=posix " + LibraryPath()).c_str(), "r");
  ASSERT_NE(nm, nullptr);
  std::set<std::string> defined;
  char name[512];
  char type;
  while (std::fscanf(nm, "%511s %c %*[^\n]", name, &type) == 2) {
    defined.insert(name);
  }
  ASSERT_EQ(pclose(nm), 0) << "nm is needed for this test";
  EXPECT_EQ(defined, kExports);
}

TEST_F(ExportsTest, OnlyTheLowBitsOfEachArgumentCount) {
  PtyPort line(1);

  // Port 1 whatever the upper 16 bits hold; parity 'n' from the low 8 bits.
  ASSERT_EQ(open_port_(static_cast<int32_t>(0xABCD0001), 9600, 0x5A00 | 'n', 8, 1), 1);
  EXPECT_EQ(open_port_(0x00010001, 9600, 'n', 8, 1), 1);
  // Port 0x0015 is 21 and 0xFFFF is -1 whatever the upper bits: no port.
  EXPECT_EQ(open_port_(0x7FFF0015, 9600, 'n', 8, 1), 0);
  EXPECT_EQ(open_port_(0x0000FFFF, 9600, 'n', 8, 1), 0);
  EXPECT_EQ(open_port_(0x00010000, 9600, 'n', 8, 1), 0);
  EXPECT_NE(set_timeout_(static_cast<int32_t>(0xFFFF0001), 0), 0);

  EXPECT_NE(sputc_(static_cast<int32_t>(0xFFFF0001), 0x7741), 0);
  // A length of 0x10003 is 3 in its low 16 bits; 0x1FFFF is -1 and sends nothing.
  write_len_(0x12340001, "b\0c", 0x10003);
  write_len_(1, "zz", 0x1FFFF);
  EXPECT_EQ(line.SentUntilNow(), "Ab\0c"s);

  line.Send("q");
  EXPECT_EQ(sbuff_(0x00020001), 1);
  EXPECT_EQ(sgetc_(static_cast<int32_t>(0x80000001)), 'q');
  EXPECT_NE(close_port_(0x55550001), 0);
  EXPECT_EQ(sbuff_(1), 0);
}

TEST_F(ExportsTest, AbsurdArgumentsAreRefusedWithoutHarm) {
  PtyPort line(2);

  EXPECT_EQ(open_port_(2, UINT32_MAX, 'n', UINT32_MAX, UINT32_MAX), 0);
  EXPECT_EQ(open_port_(2, 9600, INT32_MIN, 8, 1), 0);
  ASSERT_EQ(open_port_(2, 9600, 'n', 8, 1), 1);
  EXPECT_EQ(set_timeout_(2, INT32_MIN), 0);
  EXPECT_EQ(set_timeout_(2, -1), 0);
  EXPECT_NE(set_timeout_(2, INT32_MAX), 0);
  sputs_(2, nullptr);
  write_len_(2, nullptr, 100);
  write_len_(2, "abc", INT32_MIN);
  EXPECT_EQ(sputls_(2, nullptr, 100), 0);
  EXPECT_EQ(sputls_(2, "abc", -3), 0);
  EXPECT_EQ(conv2byte_(nullptr), 0);
  EXPECT_EQ(line.SentUntilNow(), "");
  // Reads still never wait, whatever the time-outs.
  EXPECT_EQ(sbuff_(2), 0);
  EXPECT_NE(close_port_(2), 0);
  for (int32_t port : {INT32_MIN, -1, 0, 21, INT32_MAX}) {
    EXPECT_EQ(close_port_(port), 0) << port;
    EXPECT_EQ(set_timeout_(port, 0), 0) << port;
  }
}

}  // namespace
}  // namespace corvanta
