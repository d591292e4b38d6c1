// The program that holds the precompiled header every test program reuses;
// it is built for its header and never run.
int ZufTestPchHolder() { return 0; }
