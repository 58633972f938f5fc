/*
 * Wraps the Windows private-profile calls that read and write single keys of an INI file, passing
 * AnsiString values through as C strings. No state is kept between calls. Integer and boolean
 * writes go through WriteString as text, and ValueExists builds on ReadString with a marker
 * default. StringReplaceAll, a free helper, picks one of two replacement strategies by whether the
 * new text contains the searched text.
 */
#include "foundation/TRegIni.h"

#include "platform/log/Log.h"
#include "platform/win/Profile.h"

#include <string>
#include <vector>

namespace {
constexpr DWORD kStringBuffer = 1024;
constexpr DWORD kSectionBuffer = 32000;
// Passed as the default so that a missing key can be told from one whose value is empty.
constexpr char kKeinEintrag[] = "##kein Eintrag gefunden##";
} // namespace

bool TRegIni::ReadString(const AnsiString &file, const AnsiString &section, const AnsiString &key,
                         AnsiString &value, const AnsiString &defaultValue) const {
    LOG_FKT("TRegIni::ReadString");
    char buffer[kStringBuffer];
    // The returned count excludes the terminating zero, so assign copies exactly the text read, at
    // most 1023 characters.
    const DWORD n = GetPrivateProfileString(section.c_str(), key.c_str(), defaultValue.c_str(),
                                            buffer, kStringBuffer, file.c_str());
    value.assign(buffer, n);
    return !value.empty();
}

bool TRegIni::ReadLongString(const AnsiString &file, const AnsiString &section,
                             const AnsiString &key, AnsiString &value,
                             const AnsiString &defaultValue) const {
    LOG_FKT("TRegIni::ReadLongString");
    // The read cuts at the buffer: a value that filled it is read again with twice the room.
    std::vector<char> buffer(kStringBuffer);
    for (;;) {
        const DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD n = GetPrivateProfileString(section.c_str(), key.c_str(), defaultValue.c_str(),
                                                buffer.data(), size, file.c_str());
        // A cut value comes back with n equal to size - 1. With 1024 bytes, a 1023-character value
        // gives n + 1 = 1024, which is not below size, so it is read again with 2048 bytes; a
        // 1022-character value gives 1023 and is taken.
        if (n + 1 < size) {
            value.assign(buffer.data(), n);
            return !value.empty();
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool TRegIni::ReadBool(const AnsiString &file, const AnsiString &section, const AnsiString &key,
                       bool &value, bool defaultValue) const {
    LOG_FKT("TRegIni::ReadBool");
    value =
        GetPrivateProfileInt(section.c_str(), key.c_str(), defaultValue ? 1 : 0, file.c_str()) != 0;
    return true;
}

bool TRegIni::ReadInteger(const AnsiString &file, const AnsiString &section, const AnsiString &key,
                          int32_t &value, int32_t defaultValue) const {
    LOG_FKT("TRegIni::ReadInteger");
    value = GetPrivateProfileInt(section.c_str(), key.c_str(), defaultValue, file.c_str());
    return true;
}

bool TRegIni::WriteString(const AnsiString &file, const AnsiString &section, const AnsiString &key,
                          const AnsiString &value) const {
    LOG_FKT("TRegIni::WriteString");
    return WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file.c_str()) !=
           0;
}

bool TRegIni::WriteInteger(const AnsiString &file, const AnsiString &section, const AnsiString &key,
                           int32_t value) const {
    LOG_FKT("TRegIni::WriteInteger");
    return WriteString(file, section, key, std::to_string(value));
}

bool TRegIni::WriteBool(const AnsiString &file, const AnsiString &section, const AnsiString &key,
                        bool value) const {
    LOG_FKT("TRegIni::WriteBool");
    return WriteString(file, section, key, value ? "1" : "0");
}

bool TRegIni::DeleteKey(const AnsiString &file, const AnsiString &section,
                        const AnsiString &key) const {
    LOG_FKT("TRegIni::DeleteKey");
    // A null value makes the profile call remove the key instead of writing it.
    return WritePrivateProfileString(section.c_str(), key.c_str(), nullptr, file.c_str()) != 0;
}

bool TRegIni::Readable(const AnsiString &file) const {
    LOG_FKT("TRegIni::Readable");
    return PrivateProfileLesbar(file.c_str());
}

bool TRegIni::ValueExists(const AnsiString &file, const AnsiString &section,
                          const AnsiString &key) const {
    LOG_FKT("TRegIni::ValueExists");
    AnsiString value;
    // A missing key yields the marker default, which the comparison below then matches.
    ReadString(file, section, key, value, kKeinEintrag);
    return value != kKeinEintrag;
}

bool TRegIni::ReadSection(const AnsiString &file, const AnsiString &section) const {
    LOG_FKT("TRegIni::ReadSection");
    std::vector<char> buffer(kSectionBuffer);
    // The entries read are discarded; only whether the count is above zero matters.
    return GetPrivateProfileSection(section.c_str(), buffer.data(), kSectionBuffer, file.c_str()) >
           0;
}

AnsiString StringReplaceAll(const AnsiString &text, const AnsiString &oldText,
                            const AnsiString &newText) {
    LOG_FKT("StringReplaceAll");
    // Checked before oldText, so an empty text or newText gives the empty result even when oldText
    // is empty too.
    if (text.empty() || newText.empty())
        return {};
    if (oldText.empty())
        return text;
    AnsiString result = text;
    if (newText.find(oldText) == AnsiString::npos) {
        // Everything before a replacement held no occurrence and is unchanged, so the search
        // again from the start may begin just before it.
        size_t replaced = 0;
        // Each search restarts oldText.size() - 1 bytes before the last replacement (from 0 near
        // the front), so an occurrence formed across its left edge is found. For example, "aab"
        // with "ab" to "b" first replaces at 1 to give "ab", then searches from 0 and gives "b".
        for (auto pos = result.find(oldText);
             pos != AnsiString::npos && replaced < kStringReplaceAllLimit &&
             result.size() <= kStringReplaceAllLimit;
             pos = result.find(oldText, pos >= oldText.size() ? pos - oldText.size() + 1 : 0)) {
            result.replace(pos, oldText.size(), newText);
            ++replaced;
        }
        return result;
    }
    // Here the search resumes after the inserted newText, so the copy of oldText inside it is
    // skipped. For example, "a" with "a" to "aa" gives "aa" and stops.
    for (auto pos = result.find(oldText); pos != AnsiString::npos;
         pos = result.find(oldText, pos + newText.size()))
        result.replace(pos, oldText.size(), newText);
    return result;
}
