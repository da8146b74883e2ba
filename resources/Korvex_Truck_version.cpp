// Version of the control library, readable by the host and by support tools.
extern "C" __attribute__((visibility("default"))) const char* korvexTruckLibraryVersion()
{
    return "1.0.0";
}
