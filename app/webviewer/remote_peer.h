#pragma once

#include <QHostAddress>
#include <QString>

namespace zv::app {

// Who the web viewer serves: this computer and the local network only
// (loopback, 10/8, 172.16/12, 192.168/16, fc00::/7, 169.254/16, fe80::/10).
// IPv4-mapped IPv6 addresses count as their IPv4 address. Qt's own
// isGlobal() calls 192.168/16 global, so the ranges are checked here.
bool isServedPeer(const QHostAddress& address);

// The key that login records and connection counts share: the IPv4 address,
// or the /64 network of an IPv6 address (one host holds a whole /64).
QString peerKey(const QHostAddress& address);

// The address as it goes into a URL or a Host header: IPv4 dotted, IPv6 in
// brackets without a scope; IPv4-mapped addresses unwrapped.
QString hostText(const QHostAddress& address);

} // namespace zv::app
