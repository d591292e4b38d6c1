/*
 * Hands out one process-wide client bound to kBackPort, made on first use.
 */
#include "UFopBackClient.h"

UFopBackClient::UFopBackClient(int port) : UFopClient(port) {}

UFopBackClient* UFopBackClient::Instance()
{
    static UFopBackClient client(kBackPort);
    return &client;
}
