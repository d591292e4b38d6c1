#pragma once

// Reaches the layer's private set-up calls (DH parameters, the pass phrase
// and its callback, the client CA list and the unsupported calls), which
// only an application's own layer would use.

#include "UTLSTransportLayer.h"

class UTLSTransportLayerTestAccess
{
public:
    static bool SetTempDHParameters(UTLSTransportLayer& layer, const char* path)
    {
        return layer.setTempDHParameters(path);
    }
    static void SetPrivateKeyPasswd(UTLSTransportLayer& layer, const char* text)
    {
        layer.setPrivateKeyPasswd(text);
    }
    static int PassPhraseCallback(char* buffer, int size, void* data)
    {
        return UTLSTransportLayer::PassPhraseCallback(buffer, size, 0, data);
    }
    static TLSStatus AddTrustedClientCertificateFile(UTLSTransportLayer& layer, const char* file)
    {
        return layer.addTrustedClientCertificateFile(file);
    }
    static TLSStatus AddVerificationFlags(UTLSTransportLayer& layer) { return layer.addVerificationFlags(0); }
    static TLSStatus ClearTrustedCertificateFile(UTLSTransportLayer& layer)
    {
        return layer.clearTrustedCertificateFile();
    }
};
