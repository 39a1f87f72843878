#include "platform/system_error.h"

#include <cstring>

std::string ReasonOfError(int error)
{
    // strerrordesc_np is never translated, unlike strerror.
    const char* text = ::strerrordesc_np(error);
    return text ? text : "error " + std::to_string(error);
}
