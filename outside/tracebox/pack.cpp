// The log packing tool. Nothing in the system reads what it would make, so
// the stand-in only ends successfully.
int main()
{
    return 0;
}
