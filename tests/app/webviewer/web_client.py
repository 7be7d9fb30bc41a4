#!/usr/bin/env python3
"""Outside clients for the web viewer's server tests.

poll PORT CODE N        log in over TLS, poll N times on one keep-alive connection
versions PORT           which TLS versions the server accepts
fingerprint PORT        SHA-256 of the served certificate, as upper-case pairs
load PORT CODE          slow heads and unread pipelines from many addresses,
                        then a polite client logs in and polls
phones PORT CODE        reconnecting slow heads from 13 addresses and silent
                        connections, then 32 phones arrive and poll every 300 ms
states PORT CODE N M    N phones at once, each logged in on its own connection,
                        poll M times; every state read is checked whole
"""
import asyncio
import hashlib
import http.client
import json
import socket
import ssl
import sys
import threading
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
    waited = None
    while time.monotonic() - start < 40:
        try:
            result = await asyncio.to_thread(poll, port, code, 5, "127.0.0.77")
            waited = time.monotonic() - start
            break
        except Exception as error:  # refused or aborted while the slots are taken
            result = {"error": str(error)}
            await asyncio.sleep(0.5)
    outcomes = await task
    return {"polite": result, "waited": None if waited is None else round(waited, 1),
            "attackers": {k: outcomes.count(k) for k in set(outcomes)}}


async def exchange(reader, writer, port, method, path, token=None, body=None):
    head = "%s %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n" % (method, path, port)
    data = b""
    if token:
        head += "X-Orvane-Token: %s\r\n" % token
    if body is not None:
        data = json.dumps(body).encode()
        head += "Content-Type: application/json\r\nContent-Length: %d\r\n" % len(data)
    writer.write(head.encode() + b"\r\n" + data)
    await writer.drain()
    lines = (await reader.readuntil(b"\r\n\r\n")).decode("latin-1").split("\r\n")
    status = int(lines[0].split(" ")[1])
    length = 0
    for line in lines[1:]:
        if line.lower().startswith("content-length:"):
            length = int(line.split(":", 1)[1])
    return status, await reader.readexactly(length)


ERRORS = (OSError, EOFError, asyncio.TimeoutError, asyncio.IncompleteReadError, asyncio.LimitOverrunError,
          ssl.SSLError, ValueError, KeyError, IndexError)


async def close(writer):
    if writer is not None:
        writer.close()
        try:
            await asyncio.wait_for(writer.wait_closed(), 1)
        except ERRORS:
            pass


async def phone(port, code, source, arrive, seconds):
    """Logs in and polls every 300 ms on one keep-alive connection; like a
    browser it retries a request at once on a new connection when a kept
    one was closed meanwhile."""
    await asyncio.sleep(max(0.0, arrive - time.monotonic()))
    arrived = time.monotonic()
    out = {"first": None, "latencies": [], "failures": 0, "connections": 0}
    token = None
    reader = writer = None
    while time.monotonic() - arrived < seconds:
        start = time.monotonic()
        for attempt in range(2):
            reused = writer is not None
            try:
                if writer is None:
                    reader, writer = await asyncio.wait_for(asyncio.open_connection(
                        "127.0.0.1", port, ssl=context(), local_addr=(source, 0)), 3)
                    out["connections"] += 1
                if token is None:
                    status, body = await asyncio.wait_for(
                        exchange(reader, writer, port, "POST", "/api/login", body={"code": code}), 3)
                    token = json.loads(body)["token"]
                status, body = await asyncio.wait_for(exchange(reader, writer, port, "GET", "/api/state", token), 3)
                if status == 200:
                    now = time.monotonic()
                    out["latencies"].append(now - start)
                    if out["first"] is None:
                        out["first"] = now - arrived
                break
            except ERRORS:
                await close(writer)
                reader = writer = None
                if not reused:
                    out["failures"] += 1
                    break
        await asyncio.sleep(0.3)
    await close(writer)
    return out


async def slow_loris(port, source, tls, until, counts):
    """Dribbles a head that never ends; reconnects 50 ms after each drop."""
    while time.monotonic() < until:
        writer = None
        try:
            reader, writer = await asyncio.wait_for(asyncio.open_connection(
                "127.0.0.1", port, ssl=context() if tls else None, local_addr=(source, 0)), 3)
            counts["connections"] += 1
            writer.write(b"GET / HTTP/1.1\r\nX-Slow: ")
            while time.monotonic() < until and not reader.at_eof():
                await writer.drain()
                await asyncio.sleep(0.5)
                writer.write(b"a")
        except ERRORS:
            pass
        await close(writer)
        await asyncio.sleep(0.05)


async def silent(port, source, until, counts):
    """Connects and sends nothing; reconnects 50 ms after each drop."""
    while time.monotonic() < until:
        writer = None
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0))
            counts["connections"] += 1
            await asyncio.wait_for(reader.read(), max(0.1, until - time.monotonic()))
        except ERRORS:
            pass
        await close(writer)
        await asyncio.sleep(0.05)


async def phones(port, code):
    head_start, stagger, seconds = 4.0, 0.05, 5.0
    begin = time.monotonic()
    until = begin + head_start + 32 * stagger + seconds + 0.5
    counts = {"connections": 0}
    quiet = {"connections": 0}
    attackers = [slow_loris(port, "127.0.0.%d" % (2 + i % 13), i % 2 == 0, until, counts) for i in range(100)]
    attackers += [silent(port, "127.0.0.%d" % (15 + i % 2), until, quiet) for i in range(16)]
    crowd = asyncio.gather(*attackers)
    results = await asyncio.gather(*[phone(port, code, "127.0.1.%d" % (1 + i), begin + head_start + i * stagger, seconds)
                                     for i in range(32)])
    await crowd
    latencies = sorted(x for r in results for x in r["latencies"])

    def at(q):
        return round(latencies[min(len(latencies) - 1, int(q * len(latencies)))] * 1000, 1) if latencies else None
    return {"first": [None if r["first"] is None else round(r["first"] * 1000, 1) for r in results],
            "polls": len(latencies), "failures": sum(r["failures"] for r in results),
            "connections": sum(r["connections"] for r in results),
            "p50": at(0.5), "p99": at(0.99), "max": at(1.0),
            "slowLoris": counts["connections"], "silent": quiet["connections"]}


def check_state(s):
    """What is wrong with one state as a page reads it; empty when whole."""
    bad = []
    for key in ("lang", "measuring", "device", "timer", "log"):
        if key not in s:
            bad.append("no " + key)
    if not s.get("measuring"):
        return bad
    for key in ("spl", "spectrum", "transfer"):
        if key not in s:
            bad.append("no " + key)
    spectrum = s.get("spectrum", {})
    for i in spectrum.get("inputs", []):
        if len(i["levels"]) != len(spectrum.get("centers", [])):
            bad.append("levels of %s not one per band" % i["name"])
    for m in s.get("transfer", {}).get("mics", []):
        if not (len(m["f"]) == len(m["db"]) == len(m["coh"])):
            bad.append("curves of %s of different lengths" % m["name"])
    return bad


def states(port, code, phones, count):
    """Each phone's polls: the checks, its elapsed times in order, its last body as sent."""
    def one(index, out):
        try:
            conn = http.client.HTTPSConnection("127.0.0.1", port, context=context(), timeout=30)
            conn.request("POST", "/api/login", json.dumps({"code": code}),
                         {"Content-Type": "application/json", "Origin": "https://127.0.0.1:%d" % port})
            token = json.loads(conn.getresponse().read())["token"]
            mine = {"bad": [], "elapsed": [], "last": None, "polls": 0}
            for _ in range(count):
                conn.request("GET", "/api/state", headers={"X-Orvane-Token": token})
                reply = conn.getresponse()
                raw = reply.read()
                if reply.status != 200:
                    mine["bad"].append("status %d" % reply.status)
                    continue
                state = json.loads(raw)
                mine["bad"] += check_state(state)
                mine["elapsed"].append(state.get("spl", {}).get("elapsed", ""))
                mine["last"] = raw.decode("utf-8")
                mine["polls"] += 1
                time.sleep(0.03)
            conn.close()
            out[index] = mine
        except Exception as error:  # reported, the test fails on it
            out[index] = {"bad": ["%s: %s" % (type(error).__name__, error)], "elapsed": [], "last": None,
                          "polls": 0}

    out = [None] * phones
    threads = [threading.Thread(target=one, args=(i, out)) for i in range(phones)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return {"phones": out}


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
    elif mode == "phones":
        out = asyncio.run(phones(port, sys.argv[3]))
    elif mode == "states":
        out = states(port, sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
    else:
        raise SystemExit("unknown mode")
    print(json.dumps(out))


if __name__ == "__main__":
    main()
