#!/bin/sh
# Builds the Windows installer with wixl (Debian package wixl) and msibuild
# (msitools):
#   make-msi.sh OUTPUT.msi WXS PROGRAM README.txt LICENSE.txt STRIP PACKAGE_CODE
# WXS is packaging/windows/ragozo.wxs.in with the version filled in. wixl
# does not know WiX's Environment element, so the PATH entry is added to the
# compiled database here as Windows Installer's own Environment table, with
# the two standard actions that write and remove it: "=-*PATH" sets a system
# variable on install and takes the entry out again on removal; "[~]" stands
# for the value PATH already has. The program's folder goes first: holding
# only ragozo.exe and two texts, it shadows nothing, and an entry in front is
# taken out without a trace by Windows Installer and by Wine alike.
# A rebuilt installer of the same version replaces the installed one, as
# WiX's AllowSameVersionUpgrades does (wixl knows no such attribute): the
# upgrade's version range takes its upper end, the version itself
# (migrate features 1 + maximum inclusive 512).
set -eu

output=$1
wxs=$2
program=$3
readme=$4
licence=$5
strip=$6
package_code=$7

# The time of the installer's files and of its summary, and of the program's
# header when strip writes it again.
SOURCE_DATE_EPOCH=$(sh "$(dirname "$0")/../source-date-epoch.sh")
export SOURCE_DATE_EPOCH
export TZ=UTC0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$wxs" "$work/ragozo.wxs"
cp "$program" "$work/ragozo.exe"
"$strip" "$work/ragozo.exe"
cp "$readme" "$work/README.txt"
cp "$licence" "$work/LICENSE.txt"
chmod 0644 "$work"/*
touch -d "@$SOURCE_DATE_EPOCH" "$work"/*

# wixl writes the time it runs into the summary as the installer's creation
# and save times, and a random package code: it runs at the packages' time
# (faketime, the clock stopped), and the code derived from the version
# replaces the random one.
(cd "$work" && faketime -f "$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" \
  wixl --arch x64 --output ragozo.msi ragozo.wxs)
summary() { msiinfo suminfo "$work/ragozo.msi" | sed -n "s/^$1: //p"; }
msibuild "$work/ragozo.msi" -s "$(summary Subject)" "$(summary Author)" "$(summary Template)" \
  "{$package_code}"
msibuild "$work/ragozo.msi" \
  -q 'CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, `Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, `Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)' \
  -q "INSERT INTO \`Environment\` (\`Environment\`, \`Name\`, \`Value\`, \`Component_\`) VALUES ('ProgramFolderInPath', '=-*PATH', '[INSTALLDIR];[~]', 'Program')" \
  -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('RemoveEnvironmentStrings', 3300)" \
  -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('WriteEnvironmentStrings', 5200)"
msiinfo export "$work/ragozo.msi" Upgrade |
  sed 's/\t1\t\tWIX_UPGRADE_DETECTED/\t513\t\tWIX_UPGRADE_DETECTED/' >"$work/Upgrade.idt"
msibuild "$work/ragozo.msi" -i "$work/Upgrade.idt"
mv "$work/ragozo.msi" "$output"
