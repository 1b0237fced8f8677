// Digests against published and independently computed SHA-256 values: the empty text,
// the standard short and multi-block messages, a million bytes, and lengths either side of
// the padding's block boundaries, where a one-off error in the tail would show.
#include "engine/bundles/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Hashes a table of messages with engine::sha256::hex and compares each result with a digest known
// beforehand, then checks the two helpers that recognise and compare digests. The table comparison
// is on exact text, so the expected strings must be in lower case as hex() writes them. A failing
// row prints its message length, which is enough to find it.
struct Vector {
  // An owned string with its own length: the message of all 256 byte values begins with a zero
  // byte and would be cut to nothing as a C string.
  std::string message;
  const char* digest;
};

TEST(Sha256Test, MatchesKnownDigests) {
  const std::string a(1000000, 'a');
  std::string allBytes;
  for (int i = 0; i < 256; ++i) allBytes.push_back(static_cast<char>(i));
  // The padding adds at least nine bytes, one marker and an eight-byte length. So 55 bytes fill
  // one 64-byte block exactly and 56 need a second; 119 fill two and 120 need a third.
  const Vector vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopq"
       "rst"
       "nopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {a, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {allBytes, "40aff2e9d2d8922e47afd4648e6967497158785fbd1da870e7110266bf944880"},
      {a.substr(0, 55), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {a.substr(0, 56), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {a.substr(0, 63), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
      {a.substr(0, 64), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {a.substr(0, 65), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
      {a.substr(0, 119), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
      {a.substr(0, 120), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
  };
  for (const Vector& v : vectors)
    EXPECT_EQ(engine::sha256::hex(v.message), v.digest) << v.message.size() << " bytes";
}

TEST(Sha256Test, ADigestIsSixtyFourHexDigitsComparedWithoutCase) {
  const std::string digest = engine::sha256::hex("abc");
  EXPECT_TRUE(engine::sha256::isDigest(digest));
  // First 63 digits, then 64 characters ending in a letter outside hex, so length and alphabet are
  // tested apart.
  EXPECT_FALSE(engine::sha256::isDigest(digest.substr(1)));
  EXPECT_FALSE(engine::sha256::isDigest(digest.substr(1) + "g"));
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(engine::sha256::same(digest, upper));
  EXPECT_FALSE(engine::sha256::same(digest, engine::sha256::hex("abd")));
}

}  // namespace
