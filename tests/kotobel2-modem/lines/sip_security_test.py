"""The SIP line's secrets and certificates, in network namespaces of the
test's own: the password in the running modem's memory after a
registration and a call, and the TLS server certificate that must lead to a
trusted one and name the server, each refusal saying which check failed.

Usage: sip_security_test.py MODEM CASE
  CASE: secrets, tls
"""

import os
import subprocess
import tempfile

from modem_harness import Modem, check, run_main, wait_until
from sip_harness import NUMBER, Kamailio, registrar_account, run_cases, write_account


def copies_in_memory(pid, secret):
    """How many times secret is in the writable memory of process pid, read
    through /proc (as root, which the modem's non-dumpable state allows) in
    pieces that overlap by the secret's length. The sanitizers' shadow
    memory (regions of gigabytes, holding no data) is left out."""
    found = 0
    piece = 16 << 20
    with open(f"/proc/{pid}/maps") as maps, open(f"/proc/{pid}/mem", "rb", 0) as mem:
        for line in maps:
            fields = line.split()
            start, end = (int(x, 16) for x in fields[0].split("-"))
            if "w" not in fields[1] or end - start > 1 << 30:
                continue
            at = start
            while at < end:
                try:
                    mem.seek(at)
                    data = mem.read(min(piece + len(secret) - 1, end - at))
                except (OSError, ValueError, OverflowError):
                    break
                found += data.count(secret)
                at += piece
    return found


def case_secrets(exe, folder, net):
    """The password once the stack has it: registered at kamailio and after
    a call, the modem's memory holds it in clear at most once (the answer to
    the challenge that libre keeps for the registration's refreshes), beside
    the digest text that libre frees without clearing; the file's text, the
    account's copies and the stack's own are gone or masked."""
    password = "s3cret-Pa55-in-memory"
    registrar = Kamailio(net, folder, "modem", password)
    account = registrar_account(folder, net, registrar, password)
    modem = Modem(exe, folder, ["--line", "sip", "--account", account], prefix=net.prefix(net.a))
    try:
        modem.wait_for_event("REGISTERED", seconds=20)
        modem.open_port()
        modem.command(f"ATDT{NUMBER},1", "BUSY", seconds=15)
        pid = modem.process.pid
        copies = copies_in_memory(pid, password.encode())
        in_file_text = copies_in_memory(pid, f"password = {password}".encode())
        # libre frees the text of the digest that it hashes without clearing
        # it; with the sanitizers' quarantine that memory stays as it was.
        in_digest = copies_in_memory(pid, f"modem:{net.far_ip}:{password}".encode())
    finally:
        modem.close()
        registrar.close()
    check(in_file_text == 0, f"the account file's text is {in_file_text} times in the modem's memory")
    check(copies - in_digest <= 1, f"the password is {copies} times in the modem's memory "
          f"({in_digest} in libre's freed digest text)")
    print(f"the password is {copies} time(s) in the modem's memory, {in_digest} in libre's freed digest text")


def make_certificate(folder, named, expired):
    """A self-signed certificate for the IP address named, valid for a day
    from now, or (expired) only for a day of 2020, through openssl ca."""
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    if not expired:
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                        "-days", "1", "-subj", "/CN=registrar", "-addext", f"subjectAltName=IP:{named}"],
                       check=True, capture_output=True, timeout=60)
        return cert, key
    ca = os.path.join(folder, "ca")
    os.makedirs(ca)
    open(os.path.join(ca, "index.txt"), "w").close()
    with open(os.path.join(ca, "serial"), "w") as f:
        f.write("01\n")
    config = os.path.join(ca, "ca.cnf")
    with open(config, "w") as f:
        f.write(f"[ca]\ndefault_ca = old\n[old]\ndatabase = {ca}/index.txt\nnew_certs_dir = {ca}\n"
                f"serial = {ca}/serial\ndefault_md = sha256\npolicy = any\ncopy_extensions = copy\n"
                "[any]\ncommonName = supplied\n")
    request = os.path.join(ca, "request.pem")
    subprocess.run(["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", request,
                    "-subj", "/CN=registrar", "-addext", f"subjectAltName=IP:{named}"],
                   check=True, capture_output=True, timeout=60)
    subprocess.run(["openssl", "ca", "-batch", "-config", config, "-selfsign", "-keyfile", key, "-in", request,
                    "-out", cert, "-startdate", "20200101000000Z", "-enddate", "20200102000000Z"],
                   check=True, capture_output=True, timeout=60)
    return cert, key


def case_tls(exe, folder, net):
    """TLS: the registrar's certificate must lead to a trusted certificate
    (here the test's own, through OpenSSL's SSL_CERT_FILE) and name the
    registrar; openssl s_server plays the registrar and shows what it
    receives once the handshake has passed. A refusal says which check
    failed and for which host."""
    rows = [("trusted, naming the registrar", net.far_ip, True, False, None),
            ("not trusted", net.far_ip, False, False, "is not trusted (unknown issuer)"),
            ("trusted, naming another host", "10.199.0.99", True, False, "names another host (name mismatch)"),
            ("trusted, expired", net.far_ip, True, True, "has expired")]
    for what, named, trusted, expired, says in rows:
        reaches = says is None
        sub = tempfile.mkdtemp(dir=folder)
        cert, key = make_certificate(sub, named, expired)
        out_path = os.path.join(sub, "s_server.out")
        with open(out_path, "wb") as out:
            server = subprocess.Popen([*net.prefix(net.b), "openssl", "s_server", "-quiet", "-accept", "5061",
                                       "-cert", cert, "-key", key], stdin=subprocess.PIPE, stdout=out,
                                      stderr=subprocess.STDOUT)
        try:
            wait_until("s_server to listen", lambda: ":5061" in subprocess.run(
                [*net.prefix(net.b), "ss", "-ltn"], capture_output=True, text=True).stdout)
            account = write_account(sub, f"""registrar = sip:{net.far_ip}:5061
transport = tls
user = modem
password = secret
uri = sip:{{number}}@{net.far_ip}:5061
""")
            env = dict(os.environ)
            env.pop("SSL_CERT_DIR", None)
            if trusted:
                env["SSL_CERT_FILE"] = cert
            else:
                env.pop("SSL_CERT_FILE", None)
            modem = Modem(exe, sub, ["--line", "sip", "--account", account], env=env, prefix=net.prefix(net.a))
            try:
                if reaches:
                    wait_until("the REGISTER through TLS", lambda: b"REGISTER sip:" in open(out_path, "rb").read())
                else:
                    failed = wait_until("the refused handshake", lambda: [
                        a for _, e, a in modem.lines() if e == "REGISTER" and a.startswith("failed")])
                    check(b"REGISTER" not in open(out_path, "rb").read(),
                          f"{what}: the REGISTER went to an unchecked server")
                    want = f"the certificate of {net.far_ip} {says}"
                    check(want in failed[0], f"{what}: {failed[0]!r} does not say {want!r}")
            finally:
                modem.close()
        finally:
            server.kill()
            server.wait()
        print(f"{what}: {'registers' if reaches else 'refused: ' + failed[0]}")


CASES = {
    "secrets": case_secrets,
    "tls": case_tls,
}


if __name__ == "__main__":
    run_main(lambda: run_cases(CASES))
