// The authorities of the file that SSL_CERT_FILE names, trusted besides the system's. Qt's OpenSSL
// backend reads the system's authorities from /etc/ssl/certs and ignores the variable that
// OpenSSL's own tools honour; this lets a shop with an authority of its own, or a test, add one
// without touching the system.
#pragma once

namespace dravost {

// Adds the PEM certificates of the file that SSL_CERT_FILE names, when it is set, to Qt's default
// authorities, which every TLS connection made afterwards trusts. A file that holds no
// certificate is logged and changes nothing. Call once at start, before any connection.
void AddAuthoritiesOfSslCertFile();

}  // namespace dravost
