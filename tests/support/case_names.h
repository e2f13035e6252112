#pragma once
// Names for value-parameterised tests, made from the `name` text of each case:
//
//   INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, testing::ValuesIn(cases), CaseName());
//
// Each run of characters other than letters and digits becomes one '_', so "older, No keeps it"
// names the test "older_No_keeps_it".
#include <cctype>
#include <string>

#include <gtest/gtest.h>

struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string out;
        for (const char c : std::string(info.param.name)) {
            if (std::isalnum(static_cast<unsigned char>(c)))
                out += c;
            else if (out.empty() || out.back() != '_')
                out += '_';
        }
        while (out.size() > 1 && out.back() == '_')
            out.pop_back();
        return out;
    }
};
