// The lines of the capability list that a POP3 server gives for CAPA (RFC 2449): one capability a
// line, named by its first word, up to a line that holds a lone ".".
#pragma once

#include <QByteArrayView>

namespace dravost {

// Whether the line ends the list.
bool EndsCapabilityList(QByteArrayView line);

// Whether the line names STLS, the upgrade of the connection to TLS (RFC 2595), in any case.
bool NamesStls(QByteArrayView line);

}  // namespace dravost
