#!/usr/bin/env bash
# Installs what the station needs from Debian's packages, builds it, and then
# either starts it (run: only the station and what it runs) or builds and runs
# every test (test). Run as root or with sudo.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config ccache
          qt6-base-dev qt6-serialport-dev libgl-dev
          libsqlcipher-dev sqlcipher libgtest-dev libgmock-dev libbenchmark-dev
          fonts-wqy-microhei xdg-utils poppler-utils qt6-translations-l10n
          libxcb1-dev)

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        local SUDO=""
        [ "$(id -u)" -eq 0 ] || SUDO=sudo
        $SUDO apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# Builds into build/: the targets named (none: everything).
build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    if (($#)); then
        cmake --build build -j"$(nproc)" --target "$@"
    else
        cmake --build build -j"$(nproc)"
    fi
}

case "${1:-}" in
    run)
        install_packages
        # Only what runs: the station, its control plugins and the demo runner.
        build station
        # A configured station (its settings file exists) runs on its own
        # hardware; otherwise the demo depot with the host-unit simulator.
        if [ -f "${XDG_CONFIG_HOME:-$HOME/.config}/orva/orva.ini" ]; then
            exec build/bin/orva
        fi
        exec build/bin/orva-demo-run
        ;;
    test)
        install_packages
        build
        cd build
        QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
        ;;
    *)
        [ -z "${1:-}" ] || echo "$0: 未知的命令：$1" >&2
        cat >&2 <<EOF
用法：$0 run    启动站点（没有自己的设置文件时，用示范粮库和主机模拟器）
      $0 test   编译全部程序并运行全部测试
两者都先用 apt-get 安装缺少的软件包，再编译到 build/。
EOF
        exit 2
        ;;
esac
