/*
 * Holds the OpenSSL context that connections are made from: certificates, keys, trust, cipher
 * choice and verification mode are set on it, and createConnection then wraps a connected socket
 * handle. The first layer made in the process also initialises OpenSSL. When the context could not
 * be created, the setters with a status return TLS_STATUS_ILLEGAL_CALL and createConnection
 * returns null. Paths given by the caller pass through TransToRealPath before a file is opened.
 * Configure the layer before making connections, as some settings are copied into each one.
 */
#include "UTLSTransportLayer.h"

#include "UException.h"
#include "UPartContainer.h"
#include "UStrLogItem.h"
#include "UString.h"
#include "USysLog.h"
#include "UTLSConnection.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

namespace
{
constexpr const char* kTlsLogger = "tls";

// One cipher suite under its standard TLS name and under the name OpenSSL's cipher lists use.
struct CipherSuiteNames
{
    const char* tlsName;
    const char* openSslName;
};

// Translates names only: a row does not mean that the OpenSSL in use offers the suite, and
// setCipherSuites does not consult the table. Callers can reach rows by index, so new ones belong
// at the end, where they leave the existing numbers alone.
constexpr CipherSuiteNames kCipherSuites[] = {
    {"TLS_RSA_WITH_NULL_MD5", "NULL-MD5"},
    {"TLS_RSA_WITH_NULL_SHA", "NULL-SHA"},
    {"TLS_RSA_WITH_RC4_128_MD5", "RC4-MD5"},
    {"TLS_RSA_WITH_RC4_128_SHA", "RC4-SHA"},
    {"TLS_RSA_WITH_IDEA_CBC_SHA", "IDEA-CBC-SHA"},
    {"TLS_RSA_WITH_DES_CBC_SHA", "DES-CBC-SHA"},
    {"TLS_RSA_WITH_3DES_EDE_CBC_SHA", "DES-CBC3-SHA"},
    {"TLS_DH_DSS_WITH_DES_CBC_SHA", "DH-DSS-DES-CBC-SHA"},
    {"TLS_DH_DSS_WITH_3DES_EDE_CBC_SHA", "DH-DSS-DES-CBC3-SHA"},
    {"TLS_DH_RSA_WITH_DES_CBC_SHA", "DH-RSA-DES-CBC-SHA"},
    {"TLS_DH_RSA_WITH_3DES_EDE_CBC_SHA", "DH-RSA-DES-CBC3-SHA"},
    {"TLS_DHE_DSS_WITH_DES_CBC_SHA", "EDH-DSS-DES-CBC-SHA"},
    {"TLS_DHE_DSS_WITH_3DES_EDE_CBC_SHA", "EDH-DSS-DES-CBC3-SHA"},
    {"TLS_DHE_RSA_WITH_DES_CBC_SHA", "EDH-RSA-DES-CBC-SHA"},
    {"TLS_DHE_RSA_WITH_3DES_EDE_CBC_SHA", "EDH-RSA-DES-CBC3-SHA"},
    {"TLS_DH_anon_WITH_RC4_128_MD5", "ADH-RC4-MD5"},
    {"TLS_DH_anon_WITH_DES_CBC_SHA", "ADH-DES-CBC-SHA"},
    {"TLS_DH_anon_WITH_3DES_EDE_CBC_SHA", "ADH-DES-CBC3-SHA"},
    {"TLS_DHE_DSS_WITH_RC4_128_SHA", "DHE-DSS-RC4-SHA"},
    {"TLS_RSA_WITH_AES_128_CBC_SHA", "AES128-SHA"},
    {"TLS_DH_DSS_WITH_AES_128_CBC_SHA", "DH-DSS-AES128-SHA"},
    {"TLS_DH_RSA_WITH_AES_128_CBC_SHA", "DH-RSA-AES128-SHA"},
    {"TLS_DHE_DSS_WITH_AES_128_CBC_SHA", "DHE-DSS-AES128-SHA"},
    {"TLS_DHE_RSA_WITH_AES_128_CBC_SHA", "DHE-RSA-AES128-SHA"},
    {"TLS_DH_anon_WITH_AES_128_CBC_SHA", "ADH-AES128-SHA"},
    {"TLS_RSA_WITH_AES_256_CBC_SHA", "AES256-SHA"},
    {"TLS_DH_DSS_WITH_AES_256_CBC_SHA", "DH-DSS-AES256-SHA"},
    {"TLS_DH_RSA_WITH_AES_256_CBC_SHA", "DH-RSA-AES256-SHA"},
    {"TLS_DHE_DSS_WITH_AES_256_CBC_SHA", "DHE-DSS-AES256-SHA"},
    {"TLS_DHE_RSA_WITH_AES_256_CBC_SHA", "DHE-RSA-AES256-SHA"},
    {"TLS_DH_anon_WITH_AES_256_CBC_SHA", "ADH-AES256-SHA"},
};
constexpr int kCipherSuiteCount = static_cast<int>(sizeof(kCipherSuites) / sizeof(kCipherSuites[0]));
// Stops the build when a row is added or lost without this count being changed too.
static_assert(kCipherSuiteCount == 31);

// Names print at most this long, as OpenSSL's one-line form is cut here.
constexpr int kNameTextSize = 1024;

// Shared by all layers in the process, so the initialisation in the constructor runs once even
// when several threads create layers.
std::once_flag g_OpenSslInitialised;

// The fail-if-none flag has an effect only on a server and only together with SSL_VERIFY_PEER,
// hence the pair. A mode outside the two cases turns verification off.
int OpenSslVerifyMode(TLSCertificateVerification mode)
{
    switch (mode)
    {
    case TLS_VERIFY_REQUIRE_PEER:
        return SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT;
    case TLS_VERIFY_PEER_IF_PRESENT:
        return SSL_VERIFY_PEER;
    default:
        return SSL_VERIFY_NONE;
    }
}

std::string TimeText(const ASN1_TIME* time)
{
    BIO* memory = BIO_new(BIO_s_mem());
    if (memory == nullptr)
        return {};
    ASN1_TIME_print(memory, time);
    char* data = nullptr;
    // The memory BIO owns these bytes and does not end them with a zero, so they are copied by
    // length before the BIO is freed.
    long length = BIO_get_mem_data(memory, &data);
    std::string text(data != nullptr ? data : "", length > 0 ? static_cast<size_t>(length) : 0);
    BIO_free(memory);
    return text;
}

// The serial number in decimal, however long: serials are often 16 to 20
// bytes, far beyond a long.
std::string SerialText(const ASN1_INTEGER* serial)
{
    BIGNUM* number = ASN1_INTEGER_to_BN(serial, nullptr);
    if (number == nullptr)
        return "0";
    // OpenSSL allocates this string, so OPENSSL_free releases it, not delete or free. Either
    // conversion failing yields the text "0".
    char* decimal = BN_bn2dec(number);
    std::string text = decimal != nullptr ? decimal : "0";
    OPENSSL_free(decimal);
    BN_free(number);
    return text;
}

// Key types outside the three cases, elliptic curve keys among them, print as "unknown".
const char* KeyTypeName(int baseId)
{
    switch (baseId)
    {
    case EVP_PKEY_RSA:
        return "RSA";
    case EVP_PKEY_DH:
        return "DH";
    case EVP_PKEY_DSA:
        return "DSA";
    default:
        return "unknown";
    }
}

// A key read must not stop to ask for a pass phrase.
int NoPassPhrase(char*, int, int, void*)
{
    // A negative length makes the PEM read fail, so an encrypted key counts as not loadable in
    // VerifyLoadKey.
    return -1;
}
} // namespace

UTLSTransportLayer::UTLSTransportLayer(TLSRole role, const char* randomSeedFile, TLSSSLVersion version)
{
    std::call_once(g_OpenSslInitialised,
                   [&]
                   {
                       OPENSSL_init_ssl(0, nullptr);
                       OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
                       OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
                       // Runs for the first layer in the process only; the seed file passed to a
                       // later layer is not read.
                       seedPRNG(randomSeedFile);
                   });
    initSSLMethod(role, version);
    // The role decides which side its connections can play; any role other than server or client
    // gets a method that can do both.
    const SSL_METHOD* method = role == TLS_ROLE_SERVER   ? TLS_server_method()
                               : role == TLS_ROLE_CLIENT ? TLS_client_method()
                                                         : TLS_method();
    m_pContext = SSL_CTX_new(method);
    // Verification starts out strict, and setCertificateVerification has to be called to relax it.
    if (m_pContext != nullptr)
        SSL_CTX_set_verify(m_pContext, OpenSslVerifyMode(TLS_VERIFY_REQUIRE_PEER), nullptr);
}

UTLSTransportLayer::~UTLSTransportLayer()
{
    // Accepts null and drops only this layer's reference: each SSL object holds its own, so
    // connections may outlive the layer.
    SSL_CTX_free(m_pContext);
    // OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is about
    // to be released.
    OPENSSL_cleanse(m_PrivateKeyPasswd.data(), m_PrivateKeyPasswd.size());
}

// The caller owns the returned connection, which closes the handle when it is closed itself. On
// null the handle stays open and remains the caller's to close.
UTLSConnection* UTLSTransportLayer::createConnection(USocket::NativeSocket handle)
{
    if (m_pContext == nullptr)
        return nullptr;
    // SSL_new copies the verification mode from the context, so a later setCertificateVerification
    // does not reach this connection.
    SSL* ssl = SSL_new(m_pContext);
    if (ssl == nullptr)
        return nullptr;
    // The socket BIO made here does not close the handle when the SSL object is freed;
    // UTLSConnection::close does that separately.
    SSL_set_fd(ssl, static_cast<int>(handle));
    // One read() takes in whatever records have arrived instead of a
    // header and then a body for each record. What it took in beyond the
    // record waits in the connection, which UTLSConnection::hasBufferedData
    // reports, since a poll of the handle no longer sees it.
    SSL_set_read_ahead(ssl, 1);
    return new UTLSConnection(handle, ssl);
}

TLSStatus UTLSTransportLayer::setCertificateFile(const char* path, int fileType)
{
    if (m_pContext == nullptr)
        return TLS_STATUS_ILLEGAL_CALL;
    UString real = TransToRealPath(path);
    // Loads a single certificate; further ones in a PEM file are not taken as its chain.
    return SSL_CTX_use_certificate_file(m_pContext, real.CStr(), fileType) > 0 ? TLS_STATUS_OK
                                                                                : TLS_STATUS_TLS_ERROR;
}

// OpenSSL asks for the pass phrase while it reads the file, so setPrivateKeyPasswd must come first
// for an encrypted key. A key that does not fit an already loaded certificate is refused here.
TLSStatus UTLSTransportLayer::setPrivateKeyFile(const char* path, int fileType)
{
    if (m_pContext == nullptr)
        return TLS_STATUS_ILLEGAL_CALL;
    UString real = TransToRealPath(path);
    return SSL_CTX_use_PrivateKey_file(m_pContext, real.CStr(), fileType) > 0 ? TLS_STATUS_OK
                                                                               : TLS_STATUS_TLS_ERROR;
}

bool UTLSTransportLayer::checkPrivateKeyMatchesCertificate()
{
    // Also false while the certificate or the key has not been loaded, so call it after both.
    return m_pContext != nullptr && SSL_CTX_check_private_key(m_pContext) == 1;
}

TLSStatus UTLSTransportLayer::addTrustedCertificateDir(const char* directory, int fileType)
{
    if (m_pContext == nullptr)
        return TLS_STATUS_ILLEGAL_CALL;
    UString real = TransToRealPath(directory);
    // The context's store owns the lookup, so nothing is freed here. Certificates in the directory
    // are searched for by file names built from the subject's hash, and only when a chain is
    // verified; TLS_STATUS_OK therefore does not prove that the directory holds any.
    X509_LOOKUP* lookup = X509_STORE_add_lookup(SSL_CTX_get_cert_store(m_pContext), X509_LOOKUP_hash_dir());
    if (lookup == nullptr || X509_LOOKUP_add_dir(lookup, real.CStr(), fileType) != 1)
        return TLS_STATUS_TLS_ERROR;
    return TLS_STATUS_OK;
}

TLSStatus UTLSTransportLayer::addTrustedCertificateFile(const char* file, int fileType)
{
    if (m_pContext == nullptr)
        return TLS_STATUS_ILLEGAL_CALL;
    UString real = TransToRealPath(file);
    X509_LOOKUP* lookup = X509_STORE_add_lookup(SSL_CTX_get_cert_store(m_pContext), X509_LOOKUP_file());
    // Unlike the directory form, this reads the file at once, so a missing or unreadable file
    // shows up here.
    if (lookup == nullptr || X509_LOOKUP_load_file(lookup, real.CStr(), fileType) != 1)
        return TLS_STATUS_TLS_ERROR;
    return TLS_STATUS_OK;
}

// Extends the list of CA names a server sends when it asks for a client certificate. The names
// only help the client choose; the trust used in verification comes from addTrustedCertificateFile
// and addTrustedCertificateDir.
TLSStatus UTLSTransportLayer::addTrustedClientCertificateFile(const char* file)
{
    if (m_pContext == nullptr)
        return TLS_STATUS_ILLEGAL_CALL;
    UString real = TransToRealPath(file);
    // The context still owns this list and frees it when the new one is set below, so the merge
    // works on a deep copy.
    STACK_OF(X509_NAME)* current = SSL_CTX_get_client_CA_list(m_pContext);
    STACK_OF(X509_NAME)* names =
        current != nullptr ? sk_X509_NAME_deep_copy(current, X509_NAME_dup, X509_NAME_free) : sk_X509_NAME_new_null();
    if (names == nullptr)
        return TLS_STATUS_TLS_ERROR;
    STACK_OF(X509_NAME)* loaded = SSL_load_client_CA_file(real.CStr());
    for (int i = 0; loaded != nullptr && i < sk_X509_NAME_num(loaded); ++i)
    {
        X509_NAME* name = sk_X509_NAME_value(loaded, i);
        bool known = false;
        // A name already in the list is not added twice: with A and B present, a file holding B
        // and C gives A, B, C. Names pushed in this loop are compared too, so repeats within the
        // file drop out.
        for (int j = 0; j < sk_X509_NAME_num(names) && !known; ++j)
            known = X509_NAME_cmp(sk_X509_NAME_value(names, j), name) == 0;
        if (!known)
        {
            // The loaded list frees its own names below, so the merged list needs a copy.
            X509_NAME* copy = X509_NAME_dup(name);
            // A failed push takes no ownership, so the copy is freed here.
            if (copy != nullptr && sk_X509_NAME_push(names, copy) == 0)
                X509_NAME_free(copy);
        }
    }
    sk_X509_NAME_pop_free(loaded, X509_NAME_free);
    // Hands the merged list over to the context; it must not be freed or used afterwards.
    SSL_CTX_set_client_CA_list(m_pContext, names);
    return TLS_STATUS_OK;
}

void UTLSTransportLayer::setCertificateVerification(TLSCertificateVerification mode)
{
    if (m_pContext != nullptr)
        SSL_CTX_set_verify(m_pContext, OpenSslVerifyMode(mode), nullptr);
}

bool UTLSTransportLayer::CipherListUsable(ssl_ctx_st* context, const char* cipherList)
{
    if (context == nullptr || cipherList == nullptr)
        return false;
    // The list is tried on a throwaway connection object, so the context keeps its current ciphers
    // whatever the outcome.
    SSL* probe = SSL_new(context);
    if (probe == nullptr)
        return false;
    bool usable = false;
    if (SSL_set_cipher_list(probe, cipherList) == 1)
    {
        // Unlike the plain cipher list, this leaves out suites that the security level or the
        // enabled protocol versions rule out.
        STACK_OF(SSL_CIPHER)* supported = SSL_get1_supported_ciphers(probe);
        // TLS 1.3 suites are configured separately and stay in the result whatever list was given,
        // so they prove nothing. At least one suite of an earlier version must remain: if
        // "NULL-MD5" is filtered out and only TLS 1.3 suites are left, the list is unusable.
        for (int i = 0; supported != nullptr && i < sk_SSL_CIPHER_num(supported) && !usable; ++i)
            usable = std::strcmp(SSL_CIPHER_get_version(sk_SSL_CIPHER_value(supported, i)), "TLSv1.3") != 0;
        // Frees the list alone; the ciphers in it are OpenSSL's static data.
        sk_SSL_CIPHER_free(supported);
    }
    SSL_free(probe);
    return usable;
}

TLSStatus UTLSTransportLayer::setCipherSuites(const char* cipherList)
{
    if (m_pContext == nullptr || cipherList == nullptr)
        return TLS_STATUS_ILLEGAL_CALL;
    // OpenSSL takes a list whose suites the security level then forbids
    // (NULL, anonymous), and every handshake would fail later: refuse it
    // here, where the caller can tell why.
    if (!CipherListUsable(m_pContext, cipherList))
        return TLS_STATUS_TLS_ERROR;
    return SSL_CTX_set_cipher_list(m_pContext, cipherList) == 1 ? TLS_STATUS_OK : TLS_STATUS_TLS_ERROR;
}

bool UTLSTransportLayer::setTempDHParameters(const char* path)
{
    if (path == nullptr || m_pContext == nullptr)
        return false;
    UString real = TransToRealPath(path);
    BIO* file = BIO_new_file(real.CStr(), "r");
    if (file == nullptr)
        return false;
    EVP_PKEY* parameters = PEM_read_bio_Parameters(file, nullptr);
    BIO_free(file);
    if (parameters == nullptr)
        return false;
    // The context takes the parameters only when they are DH ones.
    if (!EVP_PKEY_is_a(parameters, "DH") || SSL_CTX_set0_tmp_dh_pkey(m_pContext, parameters) != 1)
    {
        // SSL_CTX_set0_tmp_dh_pkey takes ownership only when it succeeds, so the parameters are
        // freed on this path and must not be on the one below.
        EVP_PKEY_free(parameters);
        return false;
    }
    return true;
}

// OpenSSL calls this while loading a key, with data pointing to the layer's m_PrivateKeyPasswd.
// The returned length counts, not a closing zero, so none is written; -1 makes the load fail.
int UTLSTransportLayer::PassPhraseCallback(char* buffer, int size, int, void* data)
{
    if (data == nullptr || buffer == nullptr || size <= 0)
        return -1;
    const auto* passphrase = static_cast<const std::string*>(data);
    // OpenSSL's buffer is size bytes; a longer pass phrase is cut there.
    int length = static_cast<int>(std::min<size_t>(passphrase->size(), static_cast<size_t>(size)));
    std::memcpy(buffer, passphrase->data(), static_cast<size_t>(length));
    return length;
}

void UTLSTransportLayer::setPrivateKeyPasswd(const char* passphrase)
{
    // Wiped before the assignment, which may release the old storage or leave its tail behind.
    OPENSSL_cleanse(m_PrivateKeyPasswd.data(), m_PrivateKeyPasswd.size());
    m_PrivateKeyPasswd = passphrase != nullptr ? passphrase : "";
    if (m_pContext == nullptr)
        return;
    SSL_CTX_set_default_passwd_cb(m_pContext, PassPhraseCallback);
    // The context keeps the address of the member, not its text. A later pass phrase is therefore
    // picked up without registering again, and the string has to stay at this address while keys
    // are loaded.
    SSL_CTX_set_default_passwd_cb_userdata(m_pContext, &m_PrivateKeyPasswd);
}

void UTLSTransportLayer::setPrivateKeyPasswdFromConsole()
{
    OPENSSL_cleanse(m_PrivateKeyPasswd.data(), m_PrivateKeyPasswd.size());
    m_PrivateKeyPasswd.clear();
    if (m_pContext == nullptr)
        return;
    // With no callback set, OpenSSL uses its own, which asks for the pass phrase on the terminal.
    SSL_CTX_set_default_passwd_cb(m_pContext, nullptr);
    // Must be cleared as well: OpenSSL's own callback takes non-null user data as the pass phrase
    // itself, a C string, and would not ask.
    SSL_CTX_set_default_passwd_cb_userdata(m_pContext, nullptr);
}

void UTLSTransportLayer::seedPRNG(const char* path)
{
    if (path != nullptr)
    {
        UString real = TransToRealPath(path);
        // The -1 reads the whole file. Its result is not checked, because RAND_status below tells
        // whether the generator has enough seed, with or without the file.
        RAND_load_file(real.CStr(), -1);
    }
    m_bSeeded = RAND_status() == 1;
}

void UTLSTransportLayer::addPRNGseed(const void* bytes, int count)
{
    // Feeds the generator of the whole process, not one belonging to this layer.
    RAND_seed(bytes, count);
}

bool UTLSTransportLayer::writeRandomSeed(const char* path)
{
    if (!m_bSeeded || path == nullptr)
        return false;
    UString real = TransToRealPath(path);
    return RAND_write_file(real.CStr()) > 0;
}

TLSStatus UTLSTransportLayer::addVerificationFlags(unsigned long)
{
    ZUF_ASSERT(false);
    return TLS_STATUS_OK;
}

TLSStatus UTLSTransportLayer::clearTrustedCertificateFile()
{
    if (m_pContext == nullptr)
        return TLS_STATUS_ILLEGAL_CALL;
    ZUF_ASSERT(false);
    return TLS_STATUS_OK;
}

// Returns an empty string when the file cannot be opened or holds no certificate in the chosen
// form: PEM when pem is true, else DER. Of a PEM file with several certificates, the first is
// described.
UString UTLSTransportLayer::GetCerInfo(const char* path, bool pem)
{
    UString real = TransToRealPath(path);
    BIO* file = BIO_new_file(real.CStr(), "r");
    if (file == nullptr)
    {
        USysLog::Instance()->Warn(kTlsLogger, UStrLogItem("BIO_new_file faield"));
        return UString();
    }
    X509* certificate = nullptr;
    if (pem)
        certificate = PEM_read_bio_X509(file, nullptr, nullptr, nullptr);
    else
    {
        USysLog::Instance()->Warn(kTlsLogger, UStrLogItem("d2i_X509_bio"));
        certificate = d2i_X509_bio(file, nullptr);
    }
    UString text;
    if (certificate != nullptr)
        text = dumpX509Certificate(certificate);
    X509_free(certificate);
    BIO_free(file);
    return text;
}

bool UTLSTransportLayer::VerifyLoadKey(const char* path, bool)
{
    UString real = TransToRealPath(path);
    BIO* file = BIO_new_file(real.CStr(), "r");
    if (file == nullptr)
        return false;
    EVP_PKEY* key = PEM_read_bio_PrivateKey(file, nullptr, NoPassPhrase, nullptr);
    BIO_free(file);
    EVP_PKEY_free(key);
    return key != nullptr;
}

int UTLSTransportLayer::getNumberOfCipherSuites()
{
    return kCipherSuiteCount;
}

// Valid indexes run from 0 to 30; -1 or 31 gives null, so a caller can also walk the table until
// null.
const char* UTLSTransportLayer::getTLSCipherSuiteName(int index)
{
    return index >= 0 && index < kCipherSuiteCount ? kCipherSuites[index].tlsName : nullptr;
}

const char* UTLSTransportLayer::getOpenSSLCipherSuiteName(int index)
{
    return index >= 0 && index < kCipherSuiteCount ? kCipherSuites[index].openSslName : nullptr;
}

// Needs the exact name, in the same case: "TLS_RSA_WITH_RC4_128_SHA" gives "RC4-SHA", and an
// unlisted name gives null.
const char* UTLSTransportLayer::findOpenSSLCipherSuiteName(const char* tlsName)
{
    if (tlsName == nullptr)
        return nullptr;
    for (const auto& row : kCipherSuites)
        if (std::strcmp(row.tlsName, tlsName) == 0)
            return row.openSslName;
    return nullptr;
}

UString UTLSTransportLayer::dumpX509Certificate(x509_st* certificate)
{
    if (certificate == nullptr)
        return UString("No X.509 Certificate.");
    char name[kNameTextSize] = {};
    // The encoded version counts from zero, so a stored 2 prints as "X.509v3".
    std::string text = "X.509v" + std::to_string(X509_get_version(certificate) + 1) + " Certificate\n";
    // The one buffer serves both names, so the subject is appended to the text before the issuer
    // overwrites it. A longer name is cut to fit, with its closing zero.
    X509_NAME_oneline(X509_get_subject_name(certificate), name, sizeof(name));
    text += std::string("  Subject     : ") + name + "\n";
    X509_NAME_oneline(X509_get_issuer_name(certificate), name, sizeof(name));
    text += std::string("  Issued by   : ") + name + "\n";
    text += "  Serial no.  : " + SerialText(X509_get0_serialNumber(certificate)) + "\n";
    text += "  Validity    : not before " + TimeText(X509_get0_notBefore(certificate)) + ", not after " +
            TimeText(X509_get0_notAfter(certificate)) + "\n";
    // Borrowed from the certificate, as are the names, serial and dates, so it is not freed. It is
    // null when the key cannot be decoded, which prints "unknown, 0 bits".
    EVP_PKEY* key = X509_get0_pubkey(certificate);
    text += std::string("  Public key  : ") + KeyTypeName(key != nullptr ? EVP_PKEY_get_base_id(key) : 0) + ", " +
            std::to_string(key != nullptr ? EVP_PKEY_get_bits(key) : 0) + " bits\n";
    return UString(text.c_str());
}

UString UTLSTransportLayer::TransToRealPath(const char* path)
{
    char* real = nullptr;
    bool bResult = UPartContainer::instance()->TransferPath(path, &real);
    ZUF_ASSERT(bResult);
    if (real == nullptr)
        return UString();
    UString text(real);
    // TransferPath leaves an array in real that this method has to release, after its text was
    // copied. Without one, the result is an empty path and the caller's attempt to open it fails.
    delete[] real;
    return text;
}
