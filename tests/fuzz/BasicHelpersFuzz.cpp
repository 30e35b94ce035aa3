// BASIC's helpers on any text and any numbers. Left, Right and Mid give a
// part of the text of the length their description promises; Val reads back
// any number it could have been given as text; Month gives a month.

#include "demos/Vbasic32.h"
#include "tests/fuzz/FuzzSupport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>

namespace {

std::size_t Clamped(int count, std::size_t size) {
    return count <= 0 ? 0 : std::min(std::size_t(count), size);
}

void CheckParts(const std::string& text, int start, int count) {
    const std::string left = Left(text, count);
    if (left != text.substr(0, Clamped(count, text.size())))
        FuzzFailure("Left(" + std::to_string(count) + ") is not the start of the text");
    const std::string right = Right(text, count);
    if (right.size() != Clamped(count, text.size()) || !text.ends_with(right))
        FuzzFailure("Right(" + std::to_string(count) + ") is not the end of the text");
    const std::string mid = Mid(text, start, count);
    const std::size_t first = std::size_t(std::max(start, 1)) - 1;
    const std::string expected =
        first >= text.size() ? std::string() : text.substr(first, Clamped(count, text.size()));
    if (mid != expected)
        FuzzFailure("Mid(" + std::to_string(start) + ", " + std::to_string(count) + ") is wrong");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int start = input.ConsumeIntegral<int>();
    const int count = input.ConsumeIntegral<int>();
    const int number = input.ConsumeIntegral<int>();
    const double date = input.ConsumeFloatingPoint<double>();
    const std::string text = input.ConsumeRemainingBytesAsString();

    CheckParts(text, start, count);
    (void)Val(text);
    if (Val(std::to_string(number)) != number || Val(" " + std::to_string(number) + "x") != number)
        FuzzFailure("Val does not read back " + std::to_string(number));
    const int month = Month(date);
    if (month < 1 || month > 12)
        FuzzFailure("Month gives " + std::to_string(month));
    return 0;
}
