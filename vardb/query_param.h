#pragma once
#include <cstdint>
#include <string>
#include <variant>

// One value bound to a query: a signed 32-bit integer or a byte text. Every id, model number,
// type number, name and filter text reaches SQLite this way, never inside the query text.
class QueryParam {
public:
    QueryParam(std::int32_t number) : value_(number) {}
    QueryParam(std::string text) : value_(std::move(text)) {}
    QueryParam(const char* text) : value_(std::string(text)) {}

    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    std::int32_t Number() const { return std::get<std::int32_t>(value_); }
    const std::string& Text() const { return std::get<std::string>(value_); }

private:
    std::variant<std::int32_t, std::string> value_;
};
