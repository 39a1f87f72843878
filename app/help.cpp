#include "app/help.h"

unsigned HelpTopicFor(uint32_t dwData)
{
    const uint32_t n = dwData - HID_BASE_RESOURCE;
    switch (n) {
    case 201:
    case 202:
    case 200:
        return 200;
    case 134:
    case 136:
        return n;
    default:
        return 0;
    }
}

void AppWinHelp(uint32_t, unsigned) {}
