// SPDX-License-Identifier: MIT
#include "platform/resources.h"

#include <QHash>
#include <QResource>
#include <QStringList>

#include "platform/widgets.h"

namespace {

// A resource that answers whether it is a folder, and what the folder holds.
class Resource : public QResource {
 public:
  using QResource::children;
  using QResource::isDir;
  using QResource::QResource;
};

// The bytes of a compiled-in resource. The build stores the clips and pictures uncompressed, so
// they are read where they lie in the program's image; a compressed one (a build made some
// other way) is unpacked once and kept for the life of the program.
EmbeddedResource Bytes(const QString& path, const std::string& name) {
  const Resource resource(path);
  if (!resource.isValid() || resource.isDir()) return {};
  if (resource.compressionAlgorithm() == QResource::NoCompression) {
    return {name, resource.data(), static_cast<size_t>(resource.size())};
  }
  static QHash<QString, QByteArray> unpacked;
  auto it = unpacked.find(path);
  if (it == unpacked.end()) it = unpacked.insert(path, resource.uncompressedData());
  return {name, reinterpret_cast<const unsigned char*>(it.value().constData()),
          static_cast<size_t>(it.value().size())};
}

}  // namespace

EmbeddedResource FindEmbeddedResource(const std::string& name) {
  static const QStringList clips = Resource(QStringLiteral(":/wave")).children();
  const QString wanted = ToQt(name);
  for (const QString& clip : clips) {
    if (clip.compare(wanted, Qt::CaseInsensitive) == 0)
      return Bytes(QStringLiteral(":/wave/") + clip, FromQt(clip));
  }
  return {};
}

EmbeddedResource EmbeddedPicture(const std::string& name) {
  return Bytes(QStringLiteral(":/picture/") + ToQt(name), name);
}
