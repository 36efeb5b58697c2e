// PBKDF2-HMAC-SHA256 of the teacher password. Its own SHA-256, because the
// key of each HMAC is the same for every round: its two padded blocks are
// hashed once, and each round then costs two block compressions without
// an allocation, about a third of what a general HMAC costs. The largest
// round count a pw.dat may ask for is checked well within a second so.
#include "pupils/motpasse.h"

#include <algorithm>
#include <array>

namespace tav {

namespace {

using Hachage = std::array<quint32, 8>;

constexpr Hachage kDebut = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr std::array<quint32, 64> kK = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr int kBloc = 64;
constexpr int kCondense = 32;

inline quint32 rotation(quint32 x, int n) { return (x >> n) | (x << (32 - n)); }

// One block of sixteen words into the state.
void compresser(Hachage& h, const std::array<quint32, 16>& bloc)
{
    std::array<quint32, 64> w;
    for (int i = 0; i < 16; ++i)
        w[i] = bloc[i];
    for (int i = 16; i < 64; ++i) {
        const quint32 s0 = rotation(w[i - 15], 7) ^ rotation(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const quint32 s1 = rotation(w[i - 2], 17) ^ rotation(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    quint32 a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const quint32 t1 = k + (rotation(e, 6) ^ rotation(e, 11) ^ rotation(e, 25)) + ((e & f) ^ (~e & g)) + kK[i] + w[i];
        const quint32 t2 = (rotation(a, 2) ^ rotation(a, 13) ^ rotation(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += k;
}

// SHA-256 of a message of any length, from the start or from the state
// after whole blocks already hashed.
class Sha256 {
public:
    explicit Sha256(const Hachage& depart = kDebut, quint64 dejaHashes = 0) : m_h(depart), m_longueur(dejaHashes) {}

    void ajouter(const QByteArray& octets)
    {
        for (const char c : octets)
            ajouterOctet(static_cast<quint8>(c));
    }

    Hachage finir()
    {
        const quint64 bits = m_longueur * 8;
        ajouterOctet(0x80);
        while (m_rempli != kBloc - 8)
            ajouterOctet(0);
        for (int i = 7; i >= 0; --i)
            ajouterOctet(static_cast<quint8>(bits >> (8 * i)));
        return m_h;
    }

private:
    void ajouterOctet(quint8 o)
    {
        m_bloc[m_rempli / 4] = (m_bloc[m_rempli / 4] << 8) | o;
        ++m_longueur;
        if (++m_rempli == kBloc) {
            compresser(m_h, m_bloc);
            m_rempli = 0;
        }
    }

    Hachage m_h;
    std::array<quint32, 16> m_bloc{};
    int m_rempli = 0;
    quint64 m_longueur = 0;
};

QByteArray octets(const Hachage& h)
{
    QByteArray b(kCondense, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4; ++k)
            b[4 * i + k] = static_cast<char>(h[i] >> (24 - 8 * k));
    return b;
}

// HMAC-SHA256 under one key: the states after its inner and outer padded
// blocks, computed once.
class Hmac {
public:
    explicit Hmac(const QByteArray& cle)
    {
        QByteArray k = cle;
        if (k.size() > kBloc) {
            Sha256 s;
            s.ajouter(k);
            k = octets(s.finir());
        }
        k.append(QByteArray(kBloc - k.size(), '\0'));
        m_interieur = apresBloc(k, 0x36);
        m_exterieur = apresBloc(k, 0x5c);
    }

    // HMAC of any message.
    Hachage calculer(const QByteArray& message) const
    {
        Sha256 s(m_interieur, kBloc);
        s.ajouter(message);
        return exterieur(s.finir());
    }

    // HMAC of a message that is itself a digest: one block inside, one
    // outside.
    Hachage calculer(const Hachage& condense) const
    {
        Hachage h = m_interieur;
        compresser(h, blocDeCondense(condense));
        return exterieur(h);
    }

private:
    static Hachage apresBloc(const QByteArray& cle, quint8 motif)
    {
        std::array<quint32, 16> bloc{};
        for (int i = 0; i < kBloc; ++i)
            bloc[i / 4] = (bloc[i / 4] << 8) | (static_cast<quint8>(cle.at(i)) ^ motif);
        Hachage h = kDebut;
        compresser(h, bloc);
        return h;
    }

    // A 32-byte message after one hashed block, padded: its length is 96
    // bytes, 768 bits.
    static std::array<quint32, 16> blocDeCondense(const Hachage& condense)
    {
        std::array<quint32, 16> bloc{};
        for (int i = 0; i < 8; ++i)
            bloc[i] = condense[i];
        bloc[8] = 0x80000000u;
        bloc[15] = (kBloc + kCondense) * 8;
        return bloc;
    }

    Hachage exterieur(const Hachage& interieur) const
    {
        Hachage h = m_exterieur;
        compresser(h, blocDeCondense(interieur));
        return h;
    }

    Hachage m_interieur{};
    Hachage m_exterieur{};
};

} // namespace

QByteArray pbkdf2_sha256(const QByteArray& motDePasse, const QByteArray& sel, int iterations, int longueur)
{
    const Hmac hmac(motDePasse);
    QByteArray cle;
    for (quint32 numero = 1; cle.size() < longueur; ++numero) {
        QByteArray premier = sel;
        for (int k = 3; k >= 0; --k)
            premier.append(static_cast<char>(numero >> (8 * k)));
        Hachage u = hmac.calculer(premier);
        Hachage t = u;
        for (int j = 1; j < iterations; ++j) {
            u = hmac.calculer(u);
            for (int i = 0; i < 8; ++i)
                t[i] ^= u[i];
        }
        cle += octets(t);
    }
    cle.truncate(std::max(0, longueur));
    return cle;
}

} // namespace tav
