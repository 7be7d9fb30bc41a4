/*
 * Classifies and formats peer addresses, trying the IPv4 form first in each function so that a
 * mapped address gets the same answer as its plain one.
 */
#include "app/webviewer/remote_peer.h"

namespace zv::app {

namespace {

// The IPv4 form of a plain or IPv4-mapped address; false for other IPv6.
bool ipv4Of(const QHostAddress& address, quint32* out)
{
    bool ok = false;
    const quint32 v4 = address.toIPv4Address(&ok);
    if (ok)
        *out = v4;
    return ok;
}

} // namespace

bool isServedPeer(const QHostAddress& address)
{
    quint32 v4 = 0;
    if (ipv4Of(address, &v4)) {
        return (v4 >> 24) == 127            // loopback
            || (v4 >> 24) == 10             // 10/8
            || (v4 >> 20) == 0xAC1          // 172.16/12
            || (v4 >> 16) == 0xC0A8         // 192.168/16
            || (v4 >> 16) == 0xA9FE;        // 169.254/16
    }
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    const Q_IPV6ADDR v6 = address.toIPv6Address();
    if (address.isEqual(QHostAddress::LocalHostIPv6))
        return true;
    // The masks ignore bits outside the prefix: fc and fd both pass the first test, fe80 to febf
    // the second.
    return (v6[0] & 0xFE) == 0xFC                          // fc00::/7
        || (v6[0] == 0xFE && (v6[1] & 0xC0) == 0x80);      // fe80::/10
}

QString peerKey(const QHostAddress& address)
{
    quint32 v4 = 0;
    if (ipv4Of(address, &v4))
        return QHostAddress(v4).toString();
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return address.toString();
    Q_IPV6ADDR v6 = address.toIPv6Address();
    // Clearing the lower eight bytes gives neighbours one key: fd00:1:2:3::5 and fd00:1:2:3::9
    // both become fd00:1:2:3::/64.
    for (int i = 8; i < 16; ++i)
        v6[i] = 0;
    return QHostAddress(v6).toString() + QStringLiteral("/64");
}

QString hostText(const QHostAddress& address)
{
    quint32 v4 = 0;
    if (ipv4Of(address, &v4))
        return QHostAddress(v4).toString();
    QHostAddress bare(address);
    // A scope names an interface of one machine and means nothing to the other side, so
    // fe80::1%eth0 is written as [fe80::1].
    bare.setScopeId(QString());
    return QLatin1Char('[') + bare.toString() + QLatin1Char(']');
}

} // namespace zv::app
