#!/usr/bin/perl
# kotobel2d against an independent SNPP client, Perl's Net::SNPP: a plain
# page, several recipients, DATA, HOLD and LOGI. The queue is read back
# with the sqlite3 program's plain SQL through Python, not the daemon's code.
#
#     netsnpp_test.pl KOTOBEL2D FAKEMODEM
use strict;
use warnings;
use utf8;
use Encode qw(encode decode);
use File::Temp qw(tempdir);
use FindBin;
use Net::SNPP;
use POSIX qw(:sys_wait_h);
use Time::HiRes qw(sleep time);

my ($daemon_exe, $fakemodem_exe) = @ARGV;
my $dir = tempdir("netsnpp.XXXXXX", DIR => $ENV{TMPDIR} || "/tmp", CLEANUP => 1);
my $failures = 0;
my $tests = 0;

sub check {
    my ($ok, $what) = @_;
    $tests++;
    if ($ok) { print "ok - $what\n" } else { print "not ok - $what\n"; $failures++ }
    return $ok;
}

sub wait_until {
    my ($what, $probe) = @_;
    my $deadline = time + 30;
    while (time < $deadline) {
        my $v = $probe->();
        return $v if $v;
        sleep 0.05;
    }
    die "gave up waiting for $what\n";
}

sub slurp { my ($p) = @_; open(my $f, "<:raw", $p) or return ""; local $/; my $t = <$f>; close $f; return $t }

my $settings = <<"END";
[モデム情報]
初期化コマンド=ATZ
ポート=COM1
回線タイプ=TONE
[送信情報]
NTT DOCOMO終了コード=##
NTT DOCOMO WAIT=03
TOKYO TELE-MESSAGE終了コード=#
TOKYO TELE-MESSAGE WAIT=02
[登録情報]
登録数=02
最終コール番号=01
登録名称01=やまだ たろう
登録番号01=0201234567
会社名01=NTT DOCOMO
登録名称02=すずき はなこ
登録番号02=0301234567
会社名02=TOKYO TELE-MESSAGE
[Ports]
COM1=$dir/modem
END
$settings =~ s/\n/\r\n/g;
open(my $ini, ">:raw", "$dir/KOTOBEL2.INI") or die;
print $ini encode("cp932", $settings);
close $ini;

# A user for LOGI, its password given on standard input.
my $users = "$dir/users";
open(my $add, "|-", $daemon_exe, "--users", $users, "--add-user", "monitor") or die;
print $add "pager pass\n";
close $add;
check($? == 0, "--add-user");

# No modem: the pages stay in the queue for this test to read.
my $log = "$dir/kotobel2d.log";
my $pid = fork();
die unless defined $pid;
if ($pid == 0) {
    open(STDERR, ">", $log) or die;
    open(STDIN, "<", "/dev/null");
    exec($daemon_exe, "--listen", "0", "--queue", "$dir/queue.db", "--settings", "$dir/KOTOBEL2.INI",
         "--users", $users, "--time-scale", "0.01", "--retries", "0") or die;
}
# The daemon goes with the test, however the test ends.
END { local $?; if ($pid) { kill "KILL", $pid; waitpid($pid, 0) } }
my $port = wait_until("the daemon to listen", sub { slurp($log) =~ /listening on 127\.0\.0\.1:(\d+)/ ? $1 : 0 });

sub client {
    my $snpp = Net::SNPP->new("127.0.0.1", Port => $port, Timeout => 30, Debug => $ENV{SNPP_DEBUG});
    check(defined $snpp, "Net::SNPP connects");
    return $snpp;
}

sub queued_id {
    my ($snpp) = @_;
    my $msg = $snpp->message;
    return $msg =~ /Messages? ([\d ]+) queued/ ? [split / /, $1] : undef;
}

# Python's sqlite3 reads the queue (state, recipient, message in UTF-8, not_before).
sub rows {
    my $py = 'import sqlite3,sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True, timeout=30)
for r in db.execute("SELECT id, recipient, grp, submitter, not_before, message FROM pages ORDER BY id"):
    print("%d\t%s\t%s\t%s\t%d\t%s" % (r[0], r[1], r[2], r[3], r[4] // 1000, r[5].decode("cp932")))';
    open(my $p, "-|", "python3", "-c", $py, "$dir/queue.db") or die;
    my %rows;
    while (my $line = <$p>) {
        chomp $line;
        my @f = split /\t/, decode("UTF-8", $line);
        $rows{$f[0]} = {recipient => $f[1], group => $f[2], submitter => $f[3], not_before => $f[4], message => $f[5]};
    }
    close $p;
    return \%rows;
}

# A plain page.
my $snpp = client();
my $sent = $snpp->send(Pager => encode("UTF-8", "やまだ たろう"), Message => "OK 5");
check($sent, "send() of a plain page") or print "# ", $snpp->message, "\n";
my $plain = queued_id($snpp);
check($plain && @$plain == 1, "one queue id in the reply");

# Several recipients before one SEND.
$sent = $snpp->send(Pager => [encode("UTF-8", "やまだ たろう"), "2"], Message => encode("UTF-8", "ガンバレ"));
check($sent, "send() to two pagers") or print "# ", $snpp->message, "\n";
my $two = queued_id($snpp);
check($two && @$two == 2, "two queue ids in the reply");

# DATA: a message on several lines.
check($snpp->pager_id("2"), "pager_id");
check($snpp->data(encode("UTF-8", "ｶﾞﾝ\r\n"), encode("UTF-8", "ﾊﾞﾚ\r\n")), "data() with two lines");
check($snpp->_SEND(), "SEND after DATA") or print "# ", $snpp->message, "\n";
my $data = queued_id($snpp);

# HOLD: a page for a time an hour from now.
my $later = time + 3600;
$sent = $snpp->send(Pager => "2", Message => "123", Hold => $later);
check($sent, "send() with Hold") or print "# ", $snpp->message, "\n";
my $held = queued_id($snpp);

# An unknown pager is refused.
check(!$snpp->pager_id("nobody"), "an unknown pager is refused");
check($snpp->code == 550, "with 550");
$snpp->quit;

# LOGI: a user of the users file.
$snpp = client();
check(!$snpp->login("monitor", "wrong"), "a wrong password is refused");
check($snpp->login("monitor", "pager pass"), "login() with the right password");
$sent = $snpp->send(Pager => "1", Message => "99");
check($sent, "a page after login");
my $logged = queued_id($snpp);
my $help = join("", $snpp->help);
check($help =~ /PAGE/ && $help =~ /SEND/, "help()");
$snpp->quit;

# The README's example as it stands there, on this daemon's port.
my $readme = slurp("$FindBin::Bin/../../README.md");
my ($example) = $readme =~ /### Sending a page.*?```perl\n(.*?)```/s;
check(defined $example && $example =~ s/Port => 4444/Port => $port/, "the README's Net::SNPP example");
open(my $run, "-|", "perl", "-e", $example) or die;
my $printed = join("", <$run>);
close $run;
check($? == 0, "the README's example runs") or print "# $printed\n";
my ($readme_a, $readme_b) = $printed =~ /^Messages (\d+) (\d+) queued$/m;
check(defined $readme_b, "the README's example prints its two ids") or print "# $printed\n";

my $rows = rows();
if (defined $readme_b) {
    check($rows->{$readme_a}{recipient} eq "やまだ たろう" && $rows->{$readme_b}{recipient} eq "すずき はなこ"
          && $rows->{$readme_a}{message} eq "03 ﾀﾞｳﾝ" && $rows->{$readme_b}{message} eq "03 ﾀﾞｳﾝ",
          "the README's pages in the queue");
}
check($rows->{$plain->[0]}{recipient} eq "やまだ たろう" && $rows->{$plain->[0]}{message} eq "OK 5",
      "the plain page in the queue");
check($rows->{$two->[0]}{message} eq "ｶﾞﾝﾊﾞﾚ" && $rows->{$two->[1]}{recipient} eq "すずき はなこ",
      "the page to two: converted to half-width, both recipients");
check($rows->{$data->[0]}{message} eq "ｶﾞﾝ ﾊﾞﾚ", "the DATA lines joined by a blank");
check(abs($rows->{$held->[0]}{not_before} - $later) <= 1, "the held page waits for its time");
check($rows->{$logged->[0]}{submitter} eq "monitor", "the page after login carries its user");

kill "TERM", $pid;
waitpid($pid, 0);
$pid = 0;
check(slurp($log) !~ /pager pass|wrong/, "no password in the log");
print "1..$tests\n";
print $failures ? "$failures of $tests failed\n" : "all $tests passed\n";
exit($failures ? 1 : 0);
