/*
 * Checks three address helpers against literal addresses, without a server or a socket. One
 * decides which peers are served, one reduces an address to the key of its record, and one writes
 * it as host text. IPv4 addresses mapped into IPv6 (::ffff:a.b.c.d) appear in all three tests,
 * because each helper must treat them as the plain IPv4 address.
 */
#include "app/webviewer/remote_peer.h"

#include <gtest/gtest.h>

using zv::app::hostText;
using zv::app::isServedPeer;
using zv::app::peerKey;

TEST(RemotePeer, ServesOnlyThisComputerAndTheLocalNetwork)
{
    struct Case {
        const char* address;
        bool served;
    };
    const Case cases[] = {
        {"127.0.0.1", true}, {"127.255.0.9", true}, {"10.0.0.1", true}, {"10.255.255.255", true},
        {"172.16.0.1", true}, {"172.31.255.254", true}, {"172.15.255.255", false}, {"172.32.0.1", false},
        {"192.168.1.20", true}, {"192.169.0.1", false}, {"169.254.3.4", true}, {"169.253.0.1", false},
        {"8.8.8.8", false}, {"100.64.0.1", false}, {"11.0.0.1", false},
        {"::1", true}, {"fc00::1", true}, {"fdff:1:2::3", true}, {"fe80::1", true}, {"febf::1", true},
        {"fec0::1", false}, {"2001:db8::1", false}, {"::", false},
        {"::ffff:192.168.0.7", true}, {"::ffff:8.8.8.8", false}, {"::ffff:127.0.0.1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isServedPeer(QHostAddress(QString::fromLatin1(c.address))), c.served) << c.address;
    EXPECT_FALSE(isServedPeer(QHostAddress()));
}

TEST(RemotePeer, OneRecordPerIpv4AddressOrIpv6Network)
{
    EXPECT_EQ(peerKey(QHostAddress("192.168.1.5")), peerKey(QHostAddress("::ffff:192.168.1.5")));
    EXPECT_NE(peerKey(QHostAddress("192.168.1.5")), peerKey(QHostAddress("192.168.1.6")));
    // The first 64 bits make the key: a different interface part is the same peer, a fourth group
    // of 4 instead of 3 is another.
    EXPECT_EQ(peerKey(QHostAddress("fd00:1:2:3::1")), peerKey(QHostAddress("fd00:1:2:3:ffff:1:2:3")));
    EXPECT_NE(peerKey(QHostAddress("fd00:1:2:3::1")), peerKey(QHostAddress("fd00:1:2:4::1")));
}

TEST(RemotePeer, HostTextBracketsIpv6WithoutScope)
{
    EXPECT_EQ(hostText(QHostAddress("::ffff:10.1.2.3")), QStringLiteral("10.1.2.3"));
    QHostAddress linkLocal("fe80::1%eth0");
    EXPECT_EQ(hostText(linkLocal), QStringLiteral("[fe80::1]"));
    EXPECT_EQ(hostText(QHostAddress("fd00::5")), QStringLiteral("[fd00::5]"));
}
