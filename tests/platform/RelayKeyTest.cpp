#include "platform/RelayKey.h"

#include "platform/RelayIdentity.h"
#include "platform/RelayPost.h"
#include "platform/Storage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ink {
namespace {

// RFC 8032, section 7.1: tests 1 and 2.
struct Vector {
    const char* name;
    QByteArray seed, publicKey, message, signature;
};

const Vector vectors[] = {
    { "empty message",
        QByteArray::fromHex("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60"),
        QByteArray::fromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a"), QByteArray(),
        QByteArray::fromHex(
            "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e3970"
            "1cf9b46bd25bf5f0595bbe24655141438e7a100b") },
    { "one byte", QByteArray::fromHex("4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb"),
        QByteArray::fromHex("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c"),
        QByteArray::fromHex("72"),
        QByteArray::fromHex(
            "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f36"
            "13d0f11d8c387b2eaeb4302aeeb00d291612bb0c00") },
};

TEST(RelayKey, SignsAsTheEd25519TestVectorsSay)
{
    for (const Vector& vector : vectors) {
        SCOPED_TRACE(vector.name);
        const auto key = RelayKey::fromSeed(vector.seed);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->publicKey().toHex(), vector.publicKey.toHex());
        EXPECT_EQ(key->sign(vector.message).toHex(), vector.signature.toHex());
        EXPECT_EQ(key->seed(), vector.seed);
    }
}

TEST(RelayKey, FreshKeysDifferAndASeedOfAnotherSizeMakesNone)
{
    const auto first = RelayKey::generate();
    const auto second = RelayKey::generate();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->publicKey(), second->publicKey());
    EXPECT_EQ(RelayKey::fromSeed(first->seed())->publicKey(), first->publicKey());
    EXPECT_FALSE(RelayKey::fromSeed(QByteArray(31, 'x')));
    EXPECT_FALSE(RelayKey::fromSeed(QByteArray(33, 'x')));
}

TEST(RelayKey, TheSignedTextIsTheLinesOfTheRelaysProtocol)
{
    EXPECT_EQ(RelayPost::signedText("POST", "/v1/comics", "1798891200", ""),
        "inkvale-relay-v1\nPOST\n/v1/comics\n1798891200\n"
        "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(RelayPost::signedText("POST", "/v1/comics/12/report", "7", "abc"),
        "inkvale-relay-v1\nPOST\n/v1/comics/12/report\n7\n"
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

class RelayIdentityTest : public ::testing::Test {
protected:
    QString keyPath() const { return dir.filePath(QStringLiteral("data/relay-key")); }
    QFileDevice::Permissions permissions() const { return QFile::permissions(keyPath()); }
    void writeKeyFile(const QByteArray& bytes) const
    {
        QDir().mkpath(dir.filePath(QStringLiteral("data")));
        QFile file(keyPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static constexpr auto othersMay
        = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QTemporaryDir dir;
    Storage storage { dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("documents")) };
};

// At first use the key is made and kept for the owner alone; later runs sign with the same key.
TEST_F(RelayIdentityTest, TheKeyIsMadeOnceAndKeptForItsOwnerAlone)
{
    EXPECT_FALSE(QFile::exists(keyPath()));
    RelayIdentity first(storage);
    const RelayKey* key = first.key();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(first.key(), key);
    EXPECT_EQ(QFileInfo(keyPath()).size(), RelayKey::seedBytes);
    EXPECT_EQ(permissions() & othersMay, 0);
    EXPECT_TRUE(permissions() & QFileDevice::ReadOwner);

    RelayIdentity second(storage);
    ASSERT_NE(second.key(), nullptr);
    EXPECT_EQ(second.key()->publicKey(), key->publicKey());
}

TEST_F(RelayIdentityTest, AKeyFileOthersMayReadIsMadeTheOwnersAgain)
{
    const QByteArray seed = vectors[0].seed;
    writeKeyFile(seed);
    QFile::setPermissions(
        keyPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    RelayIdentity identity(storage);
    ASSERT_NE(identity.key(), nullptr);
    EXPECT_EQ(identity.key()->publicKey(), vectors[0].publicKey);
    EXPECT_EQ(permissions() & othersMay, 0);
}

// A file that holds no key signs nothing, so a fresh key takes its place; a key file that cannot be
// read is left as it is, and there is no key to post with.
TEST_F(RelayIdentityTest, AKeyFileWithoutAKeyIsReplacedAndAnUnreadableOneLeftAlone)
{
    for (const QByteArray& bytes : { QByteArray("short"), QByteArray(RelayKey::seedBytes + 1, 'x') }) {
        SCOPED_TRACE(bytes.size());
        writeKeyFile(bytes);
        RelayIdentity identity(storage);
        ASSERT_NE(identity.key(), nullptr);
        EXPECT_EQ(QFileInfo(keyPath()).size(), RelayKey::seedBytes);
        EXPECT_EQ(permissions() & othersMay, 0);
    }
    QFile::remove(keyPath());
    ASSERT_TRUE(QDir().mkpath(keyPath()));
    RelayIdentity identity(storage);
    EXPECT_EQ(identity.key(), nullptr);
    EXPECT_TRUE(QFileInfo(keyPath()).isDir());
}

TEST_F(RelayIdentityTest, InstallIdsAreKeptPerRelay)
{
    RelayIdentity identity(storage);
    identity.setInstallId(QStringLiteral("https://a.example"), QStringLiteral("1"));
    identity.setInstallId(QStringLiteral("https://b.example"), QStringLiteral("2"));
    EXPECT_EQ(identity.installId(QStringLiteral("https://a.example")), "1");
    identity.forgetInstallId(QStringLiteral("https://a.example"));
    EXPECT_EQ(identity.installId(QStringLiteral("https://a.example")), "");
    EXPECT_EQ(identity.installId(QStringLiteral("https://b.example")), "2");
}

} // namespace
} // namespace ink
