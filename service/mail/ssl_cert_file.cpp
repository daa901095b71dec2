#include "service/mail/ssl_cert_file.h"

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QtGlobal>
#include <iostream>

namespace dravost {

void AddAuthoritiesOfSslCertFile() {
  const QString path = qEnvironmentVariable("SSL_CERT_FILE");
  if (path.isEmpty()) {
    return;
  }
  const QList<QSslCertificate> added =
      QSslCertificate::fromPath(path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
  if (added.isEmpty()) {
    std::cerr << "mail check: SSL_CERT_FILE names " << path.toStdString()
              << ", which holds no certificate; only the system's authorities are trusted\n";
    return;
  }
  // Qt looks the system's authorities up on demand only while the list is left as it is: a list
  // of its own must hold them too.
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + added);
  QSslConfiguration::setDefaultConfiguration(configuration);
}

}  // namespace dravost
