#pragma once
// Digests and signatures of downloaded data (OpenSSL's EVP interface).

#include <string>
#include <string_view>

// Lower-case hex SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);

// Whether `signature` (64 bytes) is an Ed25519 signature of `message` by the raw 32-byte
// public key.
bool VerifyEd25519(std::string_view message, std::string_view signature, std::string_view publicKey);
