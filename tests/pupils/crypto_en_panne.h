// The system's crypto library unable to derive any key for the life of an
// object: every algorithm is then asked of a provider that does not exist,
// as on a computer whose library lacks its default provider or refuses
// PBKDF2. Put back as it was at the end.
#pragma once

#include <openssl/evp.h>

namespace tavtest {

class CryptoEnPanne {
public:
    CryptoEnPanne() { m_posee = EVP_set_default_properties(nullptr, "provider=absent") == 1; }
    ~CryptoEnPanne() { EVP_set_default_properties(nullptr, ""); }
    CryptoEnPanne(const CryptoEnPanne&) = delete;
    CryptoEnPanne& operator=(const CryptoEnPanne&) = delete;

    bool posee() const { return m_posee; }

private:
    bool m_posee = false;
};

} // namespace tavtest
