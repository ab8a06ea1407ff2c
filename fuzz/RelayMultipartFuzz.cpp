// A post's body and its Content-Type come from anyone. The input's first line is the Content-Type,
// the rest the body. Reading never crashes; every field lies inside the body, there are few of
// them, and a form read once reads the same when written out again.
#include "MultipartForm.h"
#include "RelayFuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using inkvale::relay::MultipartForm;
    using inkvale::relay::fuzz::expect;
    const std::string_view bytes = inkvale::relay::fuzz::input(data, size);
    const auto newline = bytes.find('\n');
    const std::string_view type = bytes.substr(0, newline);
    const std::string_view body
        = newline == std::string_view::npos ? std::string_view() : bytes.substr(newline + 1);
    const auto boundary = MultipartForm::boundaryOf(type);
    if (!boundary)
        return 0;
    expect(!boundary->empty() && boundary->size() <= 70, "a boundary is 1 to 70 characters");
    const auto form = MultipartForm::parse(body, *boundary);
    if (!form)
        return 0;
    expect(form->fields().size() <= MultipartForm::maxParts, "a form has few fields");
    std::string again;
    for (const auto& [name, value] : form->fields()) {
        // Quoting may double a long name past what a part's headers may hold.
        if (name.size() > MultipartForm::maxPartHeaderBytes / 4)
            return 0;
        expect(value.data() >= body.data() && value.data() + value.size() <= body.data() + body.size(),
            "a field lies inside the body");
        std::string quoted;
        for (const char c : name) {
            if (c == '"' || c == '\\')
                quoted.push_back('\\');
            quoted.push_back(c);
        }
        again += "--" + *boundary + "\r\nContent-Disposition: form-data; name=\"" + quoted + "\"\r\n\r\n";
        again.append(value).append("\r\n");
    }
    again += "--" + *boundary + "--\r\n";
    const auto reread = MultipartForm::parse(again, *boundary);
    expect(reread && reread->fields().size() == form->fields().size(), "a form written out reads again");
    for (const auto& [name, value] : form->fields())
        expect(reread->field(name) == value, "each field keeps its value");
    return 0;
}
