#pragma once

#include "UTransportLayer.h"
#include "ZufBaseExport.h"

#include <string>

class UString;
struct ssl_ctx_st;
struct x509_st;

// One OpenSSL context for a role (server, client or both), configured with
// the own certificate and key, the trusted certificates, the verification
// mode, cipher suites and Diffie-Hellman parameters; it makes a
// UTLSConnection for each connected socket handle. Configure a layer before
// making connections. Every path argument passes through TransToRealPath.
// File types are OpenSSL's: 1 PEM, 2 DER.
class ZUF_BASE_EXPORT UTLSTransportLayer : public UTransportLayer
{
public:
    // The first layer of the process initialises OpenSSL and loads the seed
    // file; later layers' seed files are not read.
    UTLSTransportLayer(TLSRole role, const char* randomSeedFile, TLSSSLVersion version);
    ~UTLSTransportLayer() override;

    UTLSConnection* createConnection(USocket::NativeSocket handle) override;

    // Null when the context could not be made.
    ssl_ctx_st* getNativeHandle() const { return m_pContext; }
    bool canWriteRandomSeed() const { return m_bSeeded; }

    TLSStatus setCertificateFile(const char* path, int fileType);
    TLSStatus setPrivateKeyFile(const char* path, int fileType);
    bool checkPrivateKeyMatchesCertificate();
    TLSStatus addTrustedCertificateDir(const char* directory, int fileType);
    TLSStatus addTrustedCertificateFile(const char* file, int fileType);
    void setCertificateVerification(TLSCertificateVerification mode);
    // OpenSSL cipher list text for TLS 1.2 and below. A list that leaves no
    // suite the security level allows (NULL, RC4, DES, anonymous) gives 2
    // and the context keeps its list.
    TLSStatus setCipherSuites(const char* cipherList);

    // The certificate text of a file, empty when it cannot be read.
    static UString GetCerInfo(const char* path, bool pem);
    // True when the file holds a PEM private key that reads without a pass
    // phrase.
    static bool VerifyLoadKey(const char* path, bool);
    static int getNumberOfCipherSuites();
    // Names of a row of the suite table; null for an index outside it.
    static const char* getTLSCipherSuiteName(int index);
    static const char* getOpenSSLCipherSuiteName(int index);
    // OpenSSL's name for a standard suite name (exact match); null if none.
    static const char* findOpenSSLCipherSuiteName(const char* tlsName);
    static UString dumpX509Certificate(x509_st* certificate);
    static UString TransToRealPath(const char* path);
    // True when the cipher list text, applied to a connection of the
    // context, leaves a suite below TLS 1.3 that the security level allows.
    static bool CipherListUsable(ssl_ctx_st* context, const char* cipherList);

private:
    friend class UTLSTransportLayerTestAccess;

    TLSStatus addTrustedClientCertificateFile(const char* file);
    bool setTempDHParameters(const char* path);
    void setPrivateKeyPasswd(const char* passphrase);
    void setPrivateKeyPasswdFromConsole();
    void seedPRNG(const char* path);
    void addPRNGseed(const void* bytes, int count);
    bool writeRandomSeed(const char* path);
    TLSStatus addVerificationFlags(unsigned long flags);
    TLSStatus clearTrustedCertificateFile();
    void initSSLMethod(TLSRole, TLSSSLVersion) {}
    // OpenSSL's pass-phrase callback: data is the stored pass phrase.
    static int PassPhraseCallback(char* buffer, int size, int writing, void* data);

    ssl_ctx_st* m_pContext = nullptr;
    bool m_bSeeded = false;
    std::string m_PrivateKeyPasswd;
};
