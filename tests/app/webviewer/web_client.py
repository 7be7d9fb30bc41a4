#!/usr/bin/env python3
"""Outside clients for the web viewer's server tests.

poll PORT CODE N        log in over TLS, poll N times on one keep-alive connection
versions PORT           which TLS versions the server accepts
fingerprint PORT        SHA-256 of the served certificate, as upper-case pairs
load PORT CODE          slow heads and unread pipelines from many addresses,
                        then a polite client logs in and polls
"""
import asyncio
import hashlib
import http.client
import json
import socket
import ssl
import sys
import time


def context(minimum=None, maximum=None):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    ctx.check_hostname = False
    ctx.verify_mode = ssl.CERT_NONE
    if minimum:
        ctx.minimum_version = minimum
    if maximum:
        ctx.maximum_version = maximum
    return ctx


def poll(port, code, count, source="127.0.0.1"):
    conn = http.client.HTTPSConnection("127.0.0.1", port, context=context(), timeout=10,
                                       source_address=(source, 0))
    body = json.dumps({"code": code})
    conn.request("POST", "/api/login", body, {"Content-Type": "application/json",
                                               "Origin": "https://127.0.0.1:%d" % port})
    reply = conn.getresponse()
    token = json.loads(reply.read())["token"]
    states = []
    for _ in range(count):
        conn.request("GET", "/api/state", headers={"X-Orvane-Token": token})
        reply = conn.getresponse()
        states.append({"status": reply.status, "body": json.loads(reply.read()),
                       "connection": reply.getheader("Connection")})
        time.sleep(0.05)
    conn.close()
    return {"token": token, "states": states}


def versions(port):
    out = {}
    for name, version in (("1.2", ssl.TLSVersion.TLSv1_2), ("1.3", ssl.TLSVersion.TLSv1_3)):
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=10) as raw:
                with context(version, version).wrap_socket(raw) as tls:
                    out[name] = tls.version()
        except (ssl.SSLError, OSError) as error:
            out[name] = "refused: %s" % error
    return out


def fingerprint(port):
    with socket.create_connection(("127.0.0.1", port), timeout=10) as raw:
        with context().wrap_socket(raw) as tls:
            der = tls.getpeercert(binary_form=True)
    digest = hashlib.sha256(der).hexdigest().upper()
    return ":".join(digest[i:i + 2] for i in range(0, len(digest), 2))


async def slow_head(port, source, seconds):
    try:
        reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0))
    except OSError:
        return "refused"
    try:
        writer.write(b"GET / HTTP/1.1\r\nX-Slow: ")
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            writer.write(b"a")
            await writer.drain()
            await asyncio.sleep(0.5)
            if reader.at_eof():
                return "closed"
        return "open"
    except (ConnectionError, OSError):
        return "closed"
    finally:
        writer.close()


async def unread_pipeline(port, source, seconds):
    try:
        reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0))
    except OSError:
        return "refused"
    try:
        writer.write(b"GET /api/state HTTP/1.1\r\nHost: x\r\n\r\n" * 2000)
        await asyncio.sleep(seconds)
        return "sent"
    except (ConnectionError, OSError):
        return "closed"
    finally:
        writer.close()


async def load(port, code):
    attackers = []
    for i in range(300):
        source = "127.0.0.%d" % (2 + i % 8)
        if i % 3 == 0:
            attackers.append(unread_pipeline(port, source, 12))
        else:
            attackers.append(slow_head(port, source, 25))
    task = asyncio.gather(*attackers)
    await asyncio.sleep(2)
    # The polite client keeps trying until the slow heads are gone.
    start = time.monotonic()
    result = None
    while time.monotonic() - start < 40:
        try:
            result = await asyncio.to_thread(poll, port, code, 5, "127.0.0.77")
            break
        except Exception as error:  # refused or aborted while the slots are taken
            result = {"error": str(error)}
            await asyncio.sleep(0.5)
    outcomes = await task
    return {"polite": result, "waited": round(time.monotonic() - start, 1),
            "attackers": {k: outcomes.count(k) for k in set(outcomes)}}


def main():
    mode, port = sys.argv[1], int(sys.argv[2])
    if mode == "poll":
        out = poll(port, sys.argv[3], int(sys.argv[4]))
    elif mode == "versions":
        out = versions(port)
    elif mode == "fingerprint":
        out = {"fingerprint": fingerprint(port)}
    elif mode == "load":
        out = asyncio.run(load(port, sys.argv[3]))
    else:
        raise SystemExit("unknown mode")
    print(json.dumps(out))


if __name__ == "__main__":
    main()
