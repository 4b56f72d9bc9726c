// Format checking for the functions that forward a printf-style format string.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define TW_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define TW_PRINTF_FORMAT(fmt, args)
#endif
