// The object that holds the precompiled header every library reuses; it is
// built for its header and linked into nothing.
int ZufLibPchHolder() { return 0; }
