/*
 * Hands out one process-wide client bound to kFrontPort, made on first use.
 */
#include "UFopFrontClient.h"

UFopFrontClient::UFopFrontClient(int port) : UFopClient(port) {}

UFopFrontClient* UFopFrontClient::Instance()
{
    static UFopFrontClient client(kFrontPort);
    return &client;
}
