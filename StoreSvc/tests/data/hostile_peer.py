#!/usr/bin/python3
"""Hostile and hand-made DICOM peers for the storage service's tests.

Talks the DICOM upper layer over a plain socket to 127.0.0.1 only, with every
wait bounded, and prints what happened as "key value" lines.

  hostile_peer.py PORT CALLED_AE MODE [ARGS]

Modes
  silent SECONDS       connect, send nothing; print "closed S" with the
                       seconds until the other side closed (or "open" after
                       SECONDS)
  garbage              send bytes that are no PDU; print "closed" or "open"
  huge-request         an A-ASSOCIATE-RQ header claiming 0xFFFFFFFF bytes
  huge-data            associate, then a P-DATA-TF claiming 0xFFFFFFFF bytes
  abort-mid            associate, send a C-STORE command and half its data
                       set, then A-ABORT; print "aborted"
  stall-mid SECONDS    associate, send a C-STORE command and half its data
                       set, then nothing; print "closed S" with the seconds
                       until the other side gave up (or "open")
  store UID [BYTES]    associate, store one small object whose SOP Instance
                       UID (command and data set) is UID, with BYTES more
                       bytes of OB data; print "status 0xNNNN" and "released"
  store-and-leave UID  associate, send a whole object, then reset the
                       connection without reading the answer; print "left"
  limit N              open N associations and keep them, then try one more;
                       print "accepted" N times, then "rejected R S REASON" or
                       "accepted" for the last; release them all
"""

import socket
import struct
import sys
import time

APP_CONTEXT = b"1.2.840.10008.3.1.1.1"
US_IMAGE = b"1.2.840.10008.5.1.4.1.1.6.1"
VERIFICATION = b"1.2.840.10008.1.1"
EXPLICIT_LE = b"1.2.840.10008.1.2.1"
IMPLICIT_LE = b"1.2.840.10008.1.2"
WAIT = 10.0


def item(kind, payload):
    return struct.pack(">BBH", kind, 0, len(payload)) + payload


def ae(title):
    return title.encode("ascii").ljust(16)[:16]


def associate_rq(called):
    body = struct.pack(">HH", 1, 0) + ae(called) + ae("HOSTILE") + bytes(32)
    body += item(0x10, APP_CONTEXT)
    for pc_id, abstract in ((1, US_IMAGE), (3, VERIFICATION)):
        sub = item(0x30, abstract) + item(0x40, EXPLICIT_LE) + item(0x40, IMPLICIT_LE)
        body += item(0x20, struct.pack(">BBBB", pc_id, 0, 0, 0) + sub)
    body += item(0x50, item(0x51, struct.pack(">I", 16384)) + item(0x52, b"1.2.3.4.5"))
    return struct.pack(">BBI", 0x01, 0, len(body)) + body


def recv_exact(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise ConnectionError("closed")
        data += chunk
    return data


def read_pdu(sock):
    head = recv_exact(sock, 6)
    kind, _, length = struct.unpack(">BBI", head)
    return kind, recv_exact(sock, length)


def connect(port):
    sock = socket.create_connection(("127.0.0.1", port), timeout=WAIT)
    sock.settimeout(WAIT)
    return sock


def associate(port, called):
    sock = connect(port)
    sock.sendall(associate_rq(called))
    kind, body = read_pdu(sock)
    return sock, kind, body


def element(group, elem, value):
    return struct.pack("<HHI", group, elem, len(value)) + value


def even(text):
    data = text.encode("ascii")
    return data + (b"\0" if len(data) % 2 else b"")


def store_command(uid, message_id=1):
    elements = element(0, 0x0002, even(US_IMAGE.decode()))
    elements += element(0, 0x0100, struct.pack("<H", 0x0001))
    elements += element(0, 0x0110, struct.pack("<H", message_id))
    elements += element(0, 0x0700, struct.pack("<H", 0))
    elements += element(0, 0x0800, struct.pack("<H", 0))
    elements += element(0, 0x1000, even(uid))
    return element(0, 0x0000, struct.pack("<I", len(elements))) + elements


def explicit(group, elem, vr, value):
    return struct.pack("<HH", group, elem) + vr + struct.pack("<H", len(value)) + value


def small_dataset(uid, extra=0):
    data = explicit(0x0008, 0x0016, b"UI", even(US_IMAGE.decode()))
    data += explicit(0x0008, 0x0018, b"UI", even(uid))
    data += explicit(0x0008, 0x0060, b"CS", b"US")
    data += explicit(0x0010, 0x0010, b"PN", b"Hostile^Peer")
    data += explicit(0x0010, 0x0020, b"LO", b"HOSTILE1")
    data += explicit(0x0020, 0x000D, b"UI", even("1.2.3.4.1"))
    data += explicit(0x0020, 0x000E, b"UI", even("1.2.3.4.2"))
    # A 2 x 2 grey image: an object the archive can file.
    data += explicit(0x0028, 0x0002, b"US", struct.pack("<H", 1))
    data += explicit(0x0028, 0x0004, b"CS", b"MONOCHROME2 ")
    data += explicit(0x0028, 0x0010, b"US", struct.pack("<H", 2))
    data += explicit(0x0028, 0x0011, b"US", struct.pack("<H", 2))
    data += explicit(0x0028, 0x0100, b"US", struct.pack("<H", 8))
    if extra:
        extra += extra % 2
        data += struct.pack("<HH", 0x0042, 0x0011) + b"OB" + bytes(2) + struct.pack("<I", extra) + bytes(extra)
    data += struct.pack("<HH", 0x7FE0, 0x0010) + b"OB" + bytes(2) + struct.pack("<I", 4) + bytes(4)
    return data


def send_pdata(sock, pc_id, header, payload, chunk=16000):
    """Sends payload in P-DATA-TF PDUs of at most `chunk` bytes."""
    for start in range(0, len(payload), chunk):
        piece = payload[start:start + chunk]
        last = header | (0x02 if start + chunk >= len(payload) else 0)
        sock.sendall(pdata(pc_id, last, piece))


def pdata(pc_id, header, payload):
    pdv = struct.pack(">IBB", len(payload) + 2, pc_id, header) + payload
    return struct.pack(">BBI", 0x04, 0, len(pdv)) + pdv


def accepted_context(body, wanted):
    """The id of the accepted presentation context `wanted`, or None."""
    offset = 68
    while offset + 4 <= len(body):
        kind, _, length = struct.unpack(">BBH", body[offset:offset + 4])
        payload = body[offset + 4:offset + 4 + length]
        if kind == 0x21 and payload[0] == wanted and payload[2] == 0:
            return wanted
        offset += 4 + length
    return None


def release(sock):
    sock.sendall(struct.pack(">BBI", 0x05, 0, 4) + bytes(4))
    kind, _ = read_pdu(sock)
    sock.close()
    return kind == 0x06


def wait_closed(sock, seconds):
    start = time.monotonic()
    sock.settimeout(0.2)
    while time.monotonic() - start < seconds:
        try:
            if not sock.recv(4096):
                return time.monotonic() - start
        except socket.timeout:
            continue
        except OSError:
            return time.monotonic() - start
    return None


def read_status(sock):
    command = b""
    while True:
        kind, body = read_pdu(sock)
        if kind != 0x04:
            raise ConnectionError("pdu %d" % kind)
        offset = 0
        last = False
        while offset < len(body):
            length = struct.unpack(">I", body[offset:offset + 4])[0]
            header = body[offset + 5]
            command += body[offset + 6:offset + 4 + length]
            last = last or (header & 3) == 3
            offset += 4 + length
        if last:
            break
    offset = 0
    while offset + 8 <= len(command):
        group, elem, length = struct.unpack("<HHI", command[offset:offset + 8])
        if (group, elem) == (0, 0x0900):
            return struct.unpack("<H", command[offset + 8:offset + 10])[0]
        offset += 8 + length
    return None


def associate_or_report(port, called):
    """Associates and prints the answer's PDU type; the socket and the
    answer's body, or None when the association was not accepted."""
    sock, kind, body = associate(port, called)
    print("associate %d" % kind)
    if kind != 0x02:
        sock.close()
        return None, None
    return sock, body


def main():
    port, called, mode = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    args = sys.argv[4:]
    if mode == "silent":
        sock = connect(port)
        closed = wait_closed(sock, float(args[0]))
        print("open" if closed is None else "closed %.1f" % closed)
    elif mode == "garbage":
        sock = connect(port)
        sock.sendall(b"GET / HTTP/1.0\r\n\r\n" + bytes(range(256)) * 8)
        print("open" if wait_closed(sock, WAIT) is None else "closed")
    elif mode == "huge-request":
        sock = connect(port)
        sock.sendall(struct.pack(">BBI", 0x01, 0, 0xFFFFFFFF) + bytes(64))
        print("open" if wait_closed(sock, WAIT) is None else "closed")
    elif mode == "huge-data":
        sock, _ = associate_or_report(port, called)
        if sock is None:
            return 0
        sock.sendall(struct.pack(">BBI", 0x04, 0, 0xFFFFFFFF) + struct.pack(">IBB", 0xFFFFFFF0, 1, 0) + bytes(64))
        print("open" if wait_closed(sock, WAIT) is None else "closed")
    elif mode == "abort-mid":
        sock, body = associate_or_report(port, called)
        if sock is None:
            return 0
        pc_id = accepted_context(body, 1)
        data = small_dataset("1.2.3.4.5.6.7.8.9") + explicit(0x0010, 0x4000, b"LT", b"x" * 4000)
        sock.sendall(pdata(pc_id, 0x03, store_command("1.2.3.4.5.6.7.8.9")))
        sock.sendall(pdata(pc_id, 0x00, data[:len(data) // 2]))
        sock.sendall(struct.pack(">BBI", 0x07, 0, 4) + bytes(4))
        sock.close()
        print("aborted")
    elif mode == "stall-mid":
        sock, body = associate_or_report(port, called)
        if sock is None:
            return 0
        pc_id = accepted_context(body, 1)
        data = small_dataset("1.2.3.4.5.6.7.8.10", 4000)
        sock.sendall(pdata(pc_id, 0x03, store_command("1.2.3.4.5.6.7.8.10")))
        sock.sendall(pdata(pc_id, 0x00, data[:len(data) // 2]))
        closed = wait_closed(sock, float(args[0]))
        print("open" if closed is None else "closed %.1f" % closed)
    elif mode == "store":
        uid = args[0]
        extra = int(args[1]) if len(args) > 1 else 0
        sock, body = associate_or_report(port, called)
        if sock is None:
            return 0
        pc_id = accepted_context(body, 1)
        sock.sendall(pdata(pc_id, 0x03, store_command(uid)))
        send_pdata(sock, pc_id, 0x00, small_dataset(uid, extra))
        status = read_status(sock)
        print("status 0x%04x" % status)
        print("released" if release(sock) else "not released")
    elif mode == "store-and-leave":
        uid = args[0]
        sock, body = associate_or_report(port, called)
        if sock is None:
            return 0
        pc_id = accepted_context(body, 1)
        sock.sendall(pdata(pc_id, 0x03, store_command(uid)))
        send_pdata(sock, pc_id, 0x00, small_dataset(uid, 300000))
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        sock.close()
        print("left")
    elif mode == "limit":
        count = int(args[0])
        held = []
        for _ in range(count):
            sock, kind, _ = associate(port, called)
            print("accepted" if kind == 0x02 else "refused %d" % kind)
            held.append(sock)
        sock, kind, body = associate(port, called)
        if kind == 0x03:
            print("rejected %d %d %d" % (body[1], body[2], body[3]))
            sock.close()
        else:
            print("accepted")
            held.append(sock)
        for sock in held:
            release(sock)
    else:
        print("unknown mode", file=sys.stderr)
        return 2
    sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
