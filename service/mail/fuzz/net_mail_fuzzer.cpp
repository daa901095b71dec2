// Drives NetMail's reply handling with any bytes a server could send, in any split, with socket
// errors, finished TLS handshakes and new checks in between. It also checks that every line the
// control sends is one whole command: nothing the server sends or the user types can add another;
// that nothing is sent while TLS is being set up, which starts only after STLS; and that once STLS
// is asked for, the login never goes in clear.
#include <fuzzer/FuzzedDataProvider.h>

#include <QCoreApplication>
#include <cstdlib>
#include <memory>
#include <utility>

#include "service/mail/mail_socket.h"
#include "service/mail/net_mail.h"

namespace {

// A connection that hands the control whatever the fuzzer delivers.
class FuzzSocket : public dravost::MailSocket {
 public:
  void Connect(const QString&, quint16) override {
    open_ = true;
    stls_sent_ = tls_started_ = encrypted_ = false;
  }

  void SendData(const QByteArray& data) override {
    if (!open_ || !data.endsWith("\r\n") || data.count('\n') != 1 || data.contains('\0')) {
      std::abort();
    }
    const bool login = data.startsWith("USER ") || data.startsWith("PASS ");
    if ((tls_started_ && !encrypted_) || (login && stls_sent_ && !encrypted_)) {
      std::abort();
    }
    stls_sent_ = stls_sent_ || data == "STLS\r\n";
  }

  QByteArray GetData() override { return std::exchange(waiting_, QByteArray()); }

  void StartTls() override {
    if (!open_ || !stls_sent_ || tls_started_) {
      std::abort();
    }
    tls_started_ = true;
  }

  void Close() override {
    open_ = false;
    waiting_.clear();
  }

  void Deliver(const QByteArray& bytes) {
    if (open_) {
      waiting_ += bytes;
      emit DataArrival(waiting_.size());
    }
  }

  void Fail(int number) {
    if (open_) {
      emit Error(number, "fuzzed failure");
    }
  }

  void FinishHandshake() {
    if (open_ && tls_started_ && !encrypted_) {
      encrypted_ = true;
      emit Encrypted();
    }
  }

 private:
  QByteArray waiting_;
  bool open_ = false;
  bool stls_sent_ = false;
  bool tls_started_ = false;
  bool encrypted_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Timers need an event dispatcher; the application lives until the process ends.
  static QCoreApplication* application = new QCoreApplication(*argc, *argv);
  (void)application;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  auto socket = std::make_unique<FuzzSocket>();
  FuzzSocket& line = *socket;
  dravost::NetMail mail(std::move(socket));
  QObject::connect(&mail, &dravost::NetMail::Noisy, [](const QString& text) {
    if (text.size() > 4096) {
      std::abort();
    }
  });
  mail.SetServer("pop.example.org");
  mail.SetUser(QString::fromLatin1(input.ConsumeRandomLengthString(24)));
  mail.SetPassword(QString::fromLatin1(input.ConsumeRandomLengthString(24)));
  mail.CheckNewMail();
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 15)) {
      case 0:
        line.Fail(input.ConsumeIntegral<uint8_t>());
        break;
      case 1:
        mail.CheckNewMail();
        break;
      case 2:
        line.FinishHandshake();
        break;
      default: {
        const std::string bytes = input.ConsumeRandomLengthString(8192);
        line.Deliver(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
      }
    }
  }
  return 0;
}
