// The texts of the welcome flow, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('screens', {
  'Every shilling,': { lg: 'Buli siringi,', sw: 'Kila shilingi,' },
  'counted.': { lg: 'ebaliddwa.', sw: 'imehesabiwa.' },
  'The money book for your business. Sales, spending, credit and Mobile Money in one place, on your computer.': {
    lg: 'Ekitabo ky\'ensimbi za bizinensi yo. Ebitundiddwa, ensaasaanya, ebbanja ne Mobile Money mu kifo kimu, ku kompyuta yo.',
    sw: 'Daftari la pesa la biashara yako. Mauzo, matumizi, mikopo na Mobile Money mahali pamoja, kwenye kompyuta yako.',
  },
  'The money book for your business. Sales, spending, credit and Mobile Money in one place, on your phone.': {
    lg: 'Ekitabo ky\'ensimbi za bizinensi yo. Ebitundiddwa, ensaasaanya, ebbanja ne Mobile Money mu kifo kimu, ku ssimu yo.',
    sw: 'Daftari la pesa la biashara yako. Mauzo, matumizi, mikopo na Mobile Money mahali pamoja, kwenye simu yako.',
  },
  'Works without internet': { lg: 'Ekola nga tewali yintaneeti', sw: 'Inafanya kazi bila intaneti' },
  'Reads your Mobile Money SMS for you': { lg: 'Ekusomera SMS za Mobile Money', sw: 'Inakusomea SMS za Mobile Money' },
  'Fills in your pasted Mobile Money SMS': { lg: "Ejjuzaamu SMS za Mobile Money z'oteekamu", sw: 'Inajaza SMS za Mobile Money unazobandika' },
  'Your books stay on this device': { lg: 'Ebitabo byo bisigala ku kyuma kino', sw: 'Daftari zako zinabaki kwenye kifaa hiki' },
  'Get started': { lg: 'Tandika', sw: 'Anza' },
  'Takes about a minute': { lg: 'Kitwala eddakiika nga emu', sw: 'Inachukua kama dakika moja' },
  'Later': { lg: 'Oluvannyuma', sw: 'Baadaye' },
  'Continue': { lg: 'Weeyongereyo', sw: 'Endelea' },
  'Where is your business?': { lg: 'Bizinensi yo eri wa?', sw: 'Biashara yako iko wapi?' },
  'Tindo shows your money in your country\'s currency and Mobile Money.': {
    lg: 'Tindo eraga ensimbi zo mu ssente z\'eggwanga lyo ne mu Mobile Money.',
    sw: 'Tindo inaonyesha pesa zako kwa sarafu ya nchi yako na Mobile Money.',
  },
  'Tell us about your business': { lg: 'Tubuulire ku bizinensi yo', sw: 'Tuambie kuhusu biashara yako' },
  'This name goes on your invoices, receipts and reminders.': {
    lg: 'Erinnya lino liteekebwa ku invoyisi, ku lisiiti ne ku bijjukizo byo.',
    sw: 'Jina hili linaandikwa kwenye ankara, risiti na vikumbusho vyako.',
  },
  'Enter the name of your business.': { lg: 'Wandiika erinnya lya bizinensi yo.', sw: 'Andika jina la biashara yako.' },
  'Choose each place and type what is in it today. Tindo counts from there.': {
    lg: 'Londa buli kifo era wandiika ekirimu leero. Tindo ebala okuva awo.',
    sw: 'Chagua kila mahali na uandike kilichomo leo. Tindo inahesabu kuanzia hapo.',
  },
  'Money in hand or in the till': { lg: 'Ensimbi eziri mu ngalo oba mu kasanduuko', sw: 'Pesa mkononi au kwenye droo ya mauzo' },
  'Your bank account': { lg: 'Akawunti yo ey\'omu bbanka', sw: 'Akaunti yako ya benki' },
  'How much is in it now?': { lg: 'Mulimu ssente mmeka kati?', sw: 'Kuna kiasi gani sasa?' },
  'You can add more accounts later under Accounts.': {
    lg: 'Osobola okwongerako akawunti endala oluvannyuma wansi wa Akawunti.',
    sw: 'Unaweza kuongeza akaunti zaidi baadaye kwenye Akaunti.',
  },
  'You can add more accounts later under Accounts. Tindo can also read your Mobile Money SMS and fill in the balance.': {
    lg: 'Osobola okwongerako akawunti endala oluvannyuma wansi wa Akawunti. Tindo esobola n\'okusoma SMS zo eza Mobile Money n\'ejjuzaamu ensimbi eziriwo.',
    sw: 'Unaweza kuongeza akaunti zaidi baadaye kwenye Akaunti. Tindo inaweza pia kusoma SMS zako za Mobile Money na kujaza salio.',
  },
  'Choose at least one place where you keep money.': {
    lg: 'Londa waakiri ekifo kimu w\'otereka ensimbi.',
    sw: 'Chagua angalau mahali pamoja unapoweka pesa.',
  },
  'How do customers pay you?': { lg: 'Bakasitoma bakusasula batya?', sw: 'Wateja wanakulipa vipi?' },
  'Tindo prints this on invoices and payment reminders, so customers know where to send money.': {
    lg: 'Tindo kino ekiwandiika ku invoyisi ne ku bijjukizo by\'okusasula, bakasitoma bamanye gye basindika ensimbi.',
    sw: 'Tindo inachapisha hili kwenye ankara na vikumbusho vya malipo, ili wateja wajue wapi pa kutuma pesa.',
  },
  'Cash only': { lg: 'Ensimbi enkalu zokka', sw: 'Pesa taslimu tu' },
  'Fine. You can add a Mobile Money number later in Settings.': {
    lg: 'Kale. Osobola okwongerako ennamba ya Mobile Money oluvannyuma mu Nteekateeka.',
    sw: 'Sawa. Unaweza kuongeza namba ya Mobile Money baadaye kwenye Mipangilio.',
  },
  'Account number': { lg: 'Ennamba y\'akawunti', sw: 'Namba ya akaunti' },
  'Number customers send to': { lg: 'Ennamba bakasitoma gye basindikako', sw: 'Namba ambayo wateja hutumia kutuma' },
  'Name on the account': { lg: 'Erinnya eriri ku akawunti', sw: 'Jina kwenye akaunti' },
  'Customers will see: {preview}': { lg: 'Bakasitoma bajja kulaba: {preview}', sw: 'Wateja wataona: {preview}' },
  'add the number above': { lg: 'wandiika ennamba waggulu', sw: 'ongeza namba hapo juu' },
  'Finish': { lg: 'Maliriza', sw: 'Maliza' },
  'You\'re all set, {name}.': { lg: 'Byonna biwedde, {name}.', sw: 'Uko tayari, {name}.' },
  'You\'re all set.': { lg: 'Byonna biwedde.', sw: 'Uko tayari.' },
  '{business} starts with {amount}. Now record money as it comes in and goes out.': {
    lg: '{business} etandika ne {amount}. Kaakano wandiika ensimbi nga ziyingira era nga zifuluma.',
    sw: '{business} inaanza na {amount}. Sasa rekodi pesa zinapoingia na zinapotoka.',
  },
  'Record my first sale': { lg: 'Wandiika bye nsoose okutunda', sw: 'Rekodi mauzo yangu ya kwanza' },
  'Money that came in today': { lg: 'Ensimbi eziyingidde leero', sw: 'Pesa zilizoingia leo' },
  'Read my Mobile Money SMS': { lg: 'Soma SMS zange eza Mobile Money', sw: 'Soma SMS zangu za Mobile Money' },
  'Tindo fills in payments from your messages': { lg: 'Tindo ejjuzaamu okusasula okuva mu bubaka bwo', sw: 'Tindo inajaza malipo kutoka kwenye ujumbe wako' },
  'Record spending': { lg: 'Wandiika ensaasaanya', sw: 'Rekodi matumizi' },
  'Stock, transport, rent and more': { lg: 'Ebyamaguzi, entambula, obupangisa n\'ebirala', sw: 'Bidhaa, usafiri, kodi ya pango na zaidi' },
  'Go to my home screen': { lg: 'Genda ku lupapula lwange olukulu', sw: 'Nenda kwenye ukurasa wangu wa mwanzo' },
  'Your money is set up': { lg: 'Ensimbi zo zitegekeddwa', sw: 'Pesa zako zimewekwa tayari' },
  'Done': { lg: 'Kiwedde', sw: 'Tayari' },
});
