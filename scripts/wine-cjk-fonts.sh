# Chinese in a Wine prefix whatever the locale (sourced by scripts/e2e-env.sh
# and scripts/run).
#
#   wine_cjk_fonts DIR    with WINE and WINEPREFIX set: writes DIR/cjk-fonts.reg
#                         and imports it into the prefix
#
# Under a Chinese locale Wine picks a CJK font for the default GUI font and
# for 宋体 by itself. Under any other locale the default GUI font (MS Shell
# Dlg, which Wine substitutes with its own Tahoma) has no CJK glyphs, and
# 宋体 (SimSun) is not there at all, so every Chinese character is drawn as
# an empty box. Real Windows links CJK fonts in by itself; a Wine prefix is
# given the same with the font that scripts/install-deps installs:
# - a font link (HKLM\...\FontLink\SystemLink) from the default GUI font's
#   faces to it, so that characters Tahoma lacks are drawn with it;
# - a font replacement (HKCU\Software\Wine\Fonts\Replacements) of 宋体,
#   SimSun and their fixed-pitch siblings by it.
# Wine rewrites the links of Tahoma and Microsoft Sans Serif when a program
# starts under another code page than the prefix's last one; the links of
# MS Shell Dlg and the replacements stay.

WINE_CJK_FONT_FILE=wqy-microhei.ttc
WINE_CJK_FONT_FACE='WenQuanYi Micro Hei'

# The hex(7) form of a REG_MULTI_SZ holding the one string $1.
wine_cjk__multi_sz_hex() {
  printf '%s\0\0' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 -v |
    tr -s ' \n' ',,' | sed 's/^,//; s/,$//'
}

wine_cjk_fonts() {
  local dir=${1:?directory for the .reg file}
  local reg="$dir/cjk-fonts.reg" name link
  link=$(wine_cjk__multi_sz_hex "$WINE_CJK_FONT_FILE,$WINE_CJK_FONT_FACE") || return 1
  mkdir -p "$dir" || return 1
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    for name in 宋体 SimSun 新宋体 NSimSun; do
      printf '"%s"="%s"\r\n' "$name" "$WINE_CJK_FONT_FACE"
    done
    printf '\r\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\r\n'
    for name in 'MS Shell Dlg' 'MS Shell Dlg 2' Tahoma 'Microsoft Sans Serif' 'MS Sans Serif'; do
      printf '"%s"=hex(7):%s\r\n' "$name" "$link"
    done
  } | { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; } >"$reg" || return 1
  local windows_path
  windows_path="Z:$(cd "$dir" && pwd)/cjk-fonts.reg"
  "$WINE" regedit /S "${windows_path//\//\\}" >>"$dir/cjk-fonts.log" 2>&1 </dev/null
}
