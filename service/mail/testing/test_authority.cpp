#include "service/mail/testing/test_authority.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace dravost {

namespace {

constexpr char kOpenSsl[] = "openssl";

// Elliptic-curve keys, which openssl makes at once where RSA keys take a while.
const QStringList kNewKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

}  // namespace

TestAuthority::TestAuthority(const QString& name)
    : folder_(QDir::tempPath() + "/authority-XXXXXX") {
  if (!folder_.isValid()) {
    error_ = "cannot create a temporary folder: " + folder_.errorString();
    return;
  }
  made_ = OpenSsl(QStringList{"req", "-x509"} + kNewKey +
                  QStringList{"-keyout", folder_.filePath("authority.key"), "-out",
                              CertificateFile(), "-days", "2", "-subj", "/CN=" + name});
}

std::optional<TestCertificate> TestAuthority::Issue(const QStringList& names) {
  if (!made_) {
    return std::nullopt;
  }
  const QString stem = folder_.filePath("server-" + QString::number(++issued_));
  const TestCertificate certificate{stem + ".pem", stem + ".key"};
  QFile extensions(stem + ".ext");
  const QByteArray text = "subjectAltName = " + names.join(", ").toUtf8() +
                          "\nbasicConstraints = CA:FALSE\nextendedKeyUsage = serverAuth\n";
  if (!extensions.open(QIODevice::WriteOnly) || extensions.write(text) != text.size()) {
    error_ = "cannot write " + extensions.fileName();
    return std::nullopt;
  }
  extensions.close();
  if (!OpenSsl(QStringList{"req", "-new"} + kNewKey +
               QStringList{"-keyout", certificate.key_file, "-out", stem + ".csr", "-subj",
                           "/CN=Quorvant test server"}) ||
      !OpenSsl({"x509", "-req", "-in", stem + ".csr", "-CA", CertificateFile(), "-CAkey",
                folder_.filePath("authority.key"), "-set_serial", QString::number(issued_ + 1),
                "-days", "2", "-extfile", stem + ".ext", "-out", certificate.certificate_file})) {
    return std::nullopt;
  }
  return certificate;
}

bool TestAuthority::OpenSsl(const QStringList& arguments) {
  QProcess openssl;
  openssl.setProcessChannelMode(QProcess::MergedChannels);
  openssl.start(kOpenSsl, arguments);
  if (openssl.waitForFinished() && openssl.exitStatus() == QProcess::NormalExit &&
      openssl.exitCode() == 0) {
    return true;
  }
  error_ = QString(kOpenSsl) + " " + arguments.join(' ') + " fails: " + openssl.errorString() +
           "\n" + QString::fromUtf8(openssl.readAll());
  return false;
}

}  // namespace dravost
