#include "service/mail/ssl_cert_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QtGlobal>

#include "service/mail/testing/test_authority.h"

namespace dravost {
namespace {

TEST(SslCertFileTest, TheFilesAuthoritiesJoinTheSystems) {
  TestAuthority authority("Quorvant test authority");
  ASSERT_TRUE(authority.Made()) << authority.ErrorText().toStdString();
  const QList<QSslCertificate> before = QSslConfiguration::defaultConfiguration().caCertificates();

  // Unset, or naming no certificate: nothing changes; the latter says so.
  qunsetenv("SSL_CERT_FILE");
  AddAuthoritiesOfSslCertFile();
  EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), before);
  qputenv("SSL_CERT_FILE", "/nonexistent/authorities.pem");
  ::testing::internal::CaptureStderr();
  AddAuthoritiesOfSslCertFile();
  EXPECT_THAT(::testing::internal::GetCapturedStderr(),
              testing::HasSubstr("SSL_CERT_FILE names /nonexistent/authorities.pem, which holds "
                                 "no certificate"));
  EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), before);

  qputenv("SSL_CERT_FILE", authority.CertificateFile().toLocal8Bit());
  AddAuthoritiesOfSslCertFile();
  const QList<QSslCertificate> trusted = QSslConfiguration::defaultConfiguration().caCertificates();
  const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
  ASSERT_FALSE(system.isEmpty());
  EXPECT_EQ(trusted.size(), system.size() + 1);
  EXPECT_TRUE(trusted.contains(system.front()));
  EXPECT_TRUE(trusted.contains(QSslCertificate::fromPath(authority.CertificateFile()).front()));
}

}  // namespace
}  // namespace dravost
