// A certificate authority for TLS tests, made with the openssl tool at test time.
//
// It lives in a temporary folder of its own, which goes with the object. It gives its certificate,
// and server certificates that it signs for the names a test chooses.
//
//   TestAuthority authority("Quorvant test authority");
//   std::optional<TestCertificate> server = authority.Issue({"DNS:localhost", "IP:127.0.0.1"});
//   ASSERT_TRUE(server) << authority.ErrorText().toStdString();
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace dravost {

// A server's certificate and its private key, PEM files.
struct TestCertificate {
  QString certificate_file;
  QString key_file;
};

class TestAuthority {
 public:
  explicit TestAuthority(const QString& name);

  // True once the authority's key and certificate are made; else ErrorText() says why.
  bool Made() const { return made_; }
  QString ErrorText() const { return error_; }

  // The authority's own certificate, PEM.
  QString CertificateFile() const { return folder_.filePath("authority.pem"); }

  // A certificate for a server known by the given subject alternative names ("DNS:localhost",
  // "IP:127.0.0.1"), signed by this authority.
  std::optional<TestCertificate> Issue(const QStringList& names);

 private:
  bool OpenSsl(const QStringList& arguments);

  QTemporaryDir folder_;
  int issued_ = 0;
  bool made_ = false;
  QString error_;
};

}  // namespace dravost
