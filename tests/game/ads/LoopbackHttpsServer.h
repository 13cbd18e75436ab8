/*
 * Makes two separate certificate chains with OpenSSL, keeps them as PEM files in a temporary
 * directory and serves HTTPS from one of them. The first server built creates the files through
 * Pki, and the directory is removed when the program ends. A user registers handlers with On,
 * calls Start, and only then asks for host, because the port is chosen at that point. Handlers run
 * on the server's threads, so what they share with a test needs its own lock.
 */
#pragma once
// An HTTPS server on 127.0.0.1 for the ad scheduler's web tests, with its
// own certificate authority made at test time (nothing is checked in and
// nothing leaves the machine). `trustedCa()` is the authority the client
// is told to trust; a server started with `Certificate::Rogue` presents a
// certificate from another authority, which the client must refuse.

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_tls {

// Owns both OpenSSL objects. Copying is barred because two copies would free the same pointers; if
// Make throws halfway, the destructor still releases what was set.
struct KeyPair {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  KeyPair() = default;
  KeyPair(const KeyPair&) = delete;
  KeyPair& operator=(const KeyPair&) = delete;
  ~KeyPair() {
    if (cert) X509_free(cert);
    if (key) EVP_PKEY_free(key);
  }
};

inline void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("certificate extension");
  // X509_add_ext stores a copy, so the extension made here must still be freed.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for `cn`, signed by `issuer` (self-signed when null).
inline void Make(KeyPair& out, const char* cn, const KeyPair* issuer, bool ca) {
  // Gives each certificate its own serial number, since issuer and serial together identify a
  // certificate.
  static long serial = 1;
  out.key = EVP_EC_gen("P-256");
  if (!out.key) throw std::runtime_error("key");
  out.cert = X509_new();
  // The field counts from zero, so 2 means version 3, the version that allows extensions.
  X509_set_version(out.cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(out.cert), serial++);
  // Valid from an hour ago, which tolerates a small clock difference, until a day from now.
  X509_gmtime_adj(X509_getm_notBefore(out.cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(out.cert), 86400);
  X509_set_pubkey(out.cert, out.key);
  X509_NAME* name = X509_get_subject_name(out.cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
  // The issuer name is copied, so for a self-signed certificate the subject must already be filled
  // in.
  X509_set_issuer_name(out.cert, issuer ? X509_get_subject_name(issuer->cert) : name);
  X509* signer = issuer ? issuer->cert : out.cert;
  if (ca) {
    AddExt(out.cert, signer, NID_basic_constraints, "critical,CA:TRUE");
    AddExt(out.cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    AddExt(out.cert, signer, NID_basic_constraints, "critical,CA:FALSE");
    // Clients connect by address, so the address has to be listed as an IP entry for the host
    // check to pass.
    AddExt(out.cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  // Signing comes last because the signature covers all the fields set above. A result of 0 means
  // failure.
  if (!X509_sign(out.cert, issuer ? issuer->key : out.key, EVP_sha256())) throw std::runtime_error("sign");
}

inline void WriteCert(const std::filesystem::path& p, const KeyPair& k) {
  FILE* f = std::fopen(p.c_str(), "w");
  PEM_write_X509(f, k.cert);
  std::fclose(f);
}

inline void WriteKey(const std::filesystem::path& p, const KeyPair& k) {
  FILE* f = std::fopen(p.c_str(), "w");
  // With no cipher given, the key is written unencrypted and the server can load it without a
  // passphrase.
  PEM_write_PrivateKey(f, k.key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
}

// The authorities and server certificates, written once per test program.
class Pki {
 public:
  // The static is built on the first call, and the language makes that safe across threads.
  static const Pki& Get() {
    static Pki pki;
    return pki;
  }
  std::filesystem::path dir, trustedCa, goodCert, goodKey, rogueCert, rogueKey;

 private:
  Pki() {
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
    // characters.
    char tmpl[] = "/tmp/cubedig-tls-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
    dir = tmpl;
    KeyPair ca, server, rogueCa, rogueServer;
    Make(ca, "cubedig test authority", nullptr, true);
    Make(server, "127.0.0.1", &ca, false);
    Make(rogueCa, "someone else's authority", nullptr, true);
    // Same name and address as the good server; only the signer differs, so a refusal is down to
    // the authority.
    Make(rogueServer, "127.0.0.1", &rogueCa, false);
    trustedCa = dir / "ca.pem";
    goodCert = dir / "server.pem";
    goodKey = dir / "server.key";
    rogueCert = dir / "rogue.pem";
    rogueKey = dir / "rogue.key";
    WriteCert(trustedCa, ca);
    WriteCert(goodCert, server);
    WriteKey(goodKey, server);
    WriteCert(rogueCert, rogueServer);
    WriteKey(rogueKey, rogueServer);
  }
  ~Pki() {
    // The error_code form does not throw on a failed removal, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

enum class Certificate { Trusted, Rogue };

class LoopbackHttpsServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit LoopbackHttpsServer(Certificate which = Certificate::Trusted)
      : server_(which == Certificate::Trusted ? Pki::Get().goodCert.c_str() : Pki::Get().rogueCert.c_str(),
                which == Certificate::Trusted ? Pki::Get().goodKey.c_str() : Pki::Get().rogueKey.c_str()) {
    if (!server_.is_valid()) throw std::runtime_error("https server");
    // One request per connection, so each request makes its own TLS handshake.
    server_.set_keep_alive_max_count(1);
  }
  ~LoopbackHttpsServer() { Stop(); }

  // Register routes before Start, while no server thread reads them. The count rises before the
  // handler runs, so slow and error replies are included, but a client that breaks off the
  // handshake is not counted.
  void On(const std::string& path, Handler h) {
    server_.Get(path, [this, h](const httplib::Request& q, httplib::Response& r) {
      ++requests_;
      h(q, r);
    });
  }

  void Start() {
    // Binds on the calling thread, so the port is known when Start returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("bind");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the accept loop runs would be lost, and the join would
    // wait forever.
    while (!server_.is_running()) std::this_thread::yield();
  }
  // May be called again, as the destructor does: once joined, or if never started, the thread is
  // not joinable.
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  int requests() const { return requests_.load(); }

 private:
  httplib::SSLServer server_;
  std::thread thread_;
  int port_ = 0;
  // Atomic because server threads add to it while the test reads it.
  std::atomic<int> requests_{0};
};

}  // namespace testing_tls
